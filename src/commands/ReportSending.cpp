#include "commands/ReportSending.h"

#include "base/AdminCode.h"
#include "base/Checks.h"
#include "base/KeloConfig.h"
#include "base/RatingDatabase.h"
#include "model/Encoding.h"
#include "net/Transfer.h"
#include "model/RoundState.h"
#include "model/TextUtil.h"
#include "reports/FideReport.h"
#include "reports/NationalReport.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

// The index (0-based) of the FIDE registration whose rounds hold round; nullopt outside all.
std::optional<std::size_t> FideRangeOf(const TournamentHeader& h, int round) {
    for (std::size_t i = 0; i < h.Fide.size(); ++i)
        if (h.Fide[i].De <= round && round <= h.Fide[i].AA) return i;
    return std::nullopt;
}

void TellOutsideRanges(Context& ctx, int round) {
    ctx.Tell("_FIDE_RONDE_PAS_DANS_DE_A", Format("%s: %d", ctx.Translate("_FIDE_RONDE_PAS_DANS_DE_A").c_str(), round),
             Icon::Warning);
}

void TellSeveralIds(Context& ctx, const TournamentHeader& h, int first, int last, std::size_t a, std::size_t b) {
    const FideRegistration &fa = h.Fide[a], &fb = h.Fide[b];
    ctx.Tell("_FIDE_DE_A_ENVOI",
             Format("%s %02d-%02d\n R%02d-R%02d FideId=%d\n R%02d-R%02d FideId=%d",
                    ctx.Translate("_FIDE_DE_A_ENVOI").c_str(), first, last, fa.De, fa.AA, fa.Id, fb.De, fb.AA, fb.Id),
             Icon::Warning);
}

// Players whose national id is in the national database take the FIDE id found there.
void RefreshFideIds(Context& ctx, Tournament& t) {
    for (JOUEUR& p : t.joueurs) {
        if (p.Matricule <= 0) continue;
        RECPLAY rec;
        if (ctx.databases.sqliteReadMatricule(p.Matricule, rec) == 0) continue;
        const int fideId = std::atoi(rec.FideId.c_str());
        if (fideId > 0 && fideId != p.MatFIDE) {
            p.MatFIDE = fideId;
            t.Modifie = MODIFIE_PROGRAM;
        }
    }
}

std::string Explanations(const Context& ctx) {
    std::string text;
    for (int i = 1;; ++i) {
        const std::string key = "_ENVOI_EXPLAIN_" + std::to_string(i);
        const std::string line = ctx.Translate(key);
        if (line == key || line.empty()) break;
        if (i > 1) text += '\r';
        text += line;
    }
    return text;
}

} // namespace

std::string NonAffiliatedPlayers(const Context& ctx, const Tournament& t) {
    std::string national, foreign;
    for (const JOUEUR& p : t.joueurs) {
        if (p.NbRound() == 0 || p.Affilie == 1) continue;
        (p.Pays == "BEL" ? national : foreign) += Format("%5d\t%-32.32s\t%s\r\n", p.Matricule, p.Nom.c_str(), p.Pays.c_str());
    }
    std::string text;
    if (!national.empty()) text += ctx.Translate("_ENVOI_NON_AFFILIE_BEL") + "\r\n" + national;
    if (!national.empty() && !foreign.empty()) text += "----------------------------------------------------\r\n";
    if (!foreign.empty()) text += ctx.Translate("_ENVOI_NON_AFFILIE_ETR") + "\r\n" + foreign;
    return text;
}

std::optional<ReportSending> ReportSending::Open(Context& ctx, Tournament& t, ReportKind kind) {
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return std::nullopt;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return std::nullopt;
    }
    if (kind == ReportKind::Fide) {
        if (!CheckFideFields(ctx, t.hdr)) return std::nullopt;
        RefreshFideIds(ctx, t);
    }
    ComputeStandings(ctx, t, true);
    ReportSending sending(ctx, t, kind);
    sending.Initialise();
    return sending;
}

void ReportSending::Initialise() {
    Context& ctx = *ctx_;
    const Tournament& t = *t_;
    const KeloIni& c = ctx.config;
    club_ = t.hdr.Logo;
    email = c.EnvoiMail.empty() ? c.FideEmail : c.EnvoiMail;
    keepEmail = c.GarderEmail;
    first_ = (kind_ == ReportKind::National ? t.hdr.NATAto : t.hdr.FIDEto) + 1;
    if (kind_ == ReportKind::National) explanation_ = Explanations(ctx);
    nonAffiliated_ = NonAffiliatedPlayers(ctx, t);
    if (first_ > t.RondesJouees) {
        sentFrom_ = 1;
        sentTo_ = t.RondesJouees;
        first_ = last_ = -1;
        ctx.Tell("_TOUTES_LES_RONDES_ENVOYEES", Icon::Information);
        return;
    }
    last_ = CompleteRounds(t);
    if (first_ < t.RondesJouees && RoundCounts(t, first_ - 1).pending > 0) {
        ctx.Tell("_MANQUE_DES_RESULTATS", Format("%s: %s %d", ctx.Translate("_MANQUE_DES_RESULTATS").c_str(),
                                                 ctx.Translate("_RONDE").c_str(), first_),
                 Icon::Warning);
        first_ = last_ = -1;
        return;
    }
    if (first_ > 1) {
        sentFrom_ = 1;
        sentTo_ = first_ - 1;
    }
    if (last_ < first_) first_ = 1; // nothing new: the whole span is offered again
    if (last_ == 0) ctx.Tell("_PAS_DE_RONDES_A_ENVOYER", Icon::Information);
    if (kind_ == ReportKind::Fide) SpanFromFideRanges();
}

std::optional<ReportSending::FideRanges> ReportSending::RangesOf(int first, int last) {
    const TournamentHeader& h = t_->hdr;
    const auto a = FideRangeOf(h, first);
    if (!a) {
        TellOutsideRanges(*ctx_, first);
        return std::nullopt;
    }
    const auto b = FideRangeOf(h, last);
    if (!b) {
        TellOutsideRanges(*ctx_, last);
        return std::nullopt;
    }
    return FideRanges{*a, *b};
}

// The span stops where the FIDE tournament id changes.
bool ReportSending::SpanFromFideRanges() {
    const TournamentHeader& h = t_->hdr;
    const auto ranges = RangesOf(first_, last_);
    if (!ranges) return false;
    const std::size_t a = ranges->first;
    if (h.Fide[a].Id != h.Fide[ranges->last].Id) {
        TellSeveralIds(*ctx_, h, first_, last_, a, ranges->last);
        std::size_t end = a;
        while (end + 1 < h.Fide.size() && h.Fide[end + 1].Id == h.Fide[a].Id) ++end;
        last_ = h.Fide[end].AA;
    }
    fideBlock_ = static_cast<int>(a) + 1;
    fideIdText_ = Format("FideId : %d", h.Fide[a].Id);
    return true;
}

void ReportSending::TypeCode(const std::string& code) {
    code_ = code;
    const KeloIni& c = ctx_->config;
    if (MatchesAdminCode(code, c.AdminCode) || MatchesAdminCode(code, c.TestCode)) adminMode_ = true;
}

bool ReportSending::TestMode() const { return MatchesAdminCode(code_, ctx_->config.TestCode); }

bool ReportSending::ChangeSpan(int first, int last) {
    if (!adminMode_) {
        ctx_->Tell("_ENVOI_RONDES_ADMIN", Icon::Warning);
        return false;
    }
    first_ = first;
    last_ = last;
    if (kind_ != ReportKind::Fide) return true;
    const TournamentHeader& h = t_->hdr;
    const auto ranges = RangesOf(first, last);
    if (!ranges) return true;
    if (h.Fide[ranges->first].Id != h.Fide[ranges->last].Id) {
        TellSeveralIds(*ctx_, h, first, last, ranges->first, ranges->last);
        return true;
    }
    fideBlock_ = static_cast<int>(ranges->first) + 1;
    fideIdText_ = Format("New FideId : %d", h.Fide[ranges->first].Id);
    return true;
}

bool ReportSending::Generate() {
    Context& ctx = *ctx_;
    Tournament& t = *t_;
    if (!code_.empty() && !adminMode_) {
        ctx.Tell("_PWD_ADMIN_BAD", Icon::Warning);
        code_.clear();
        return false;
    }
    if (kind_ == ReportKind::National && Trim(email).empty()) {
        ctx.Tell("_NOM_OU_EMAIL", Icon::Warning);
        return false;
    }
    if (first_ == sentFrom_ && last_ == sentTo_ && !adminMode_) {
        const std::string question = Format("%s %d %s %d", ctx.Translate("_RONDES_DEJA_ENVOYEES").c_str(), first_,
                                            ctx.Translate("_RONDE_A").c_str(), last_);
        if (ctx.Ask("_RENVOYER", question, Buttons::YesNo, Icon::Question, ctx.Translate("_RENVOYER")) != Answer::Yes)
            return false;
    }
    if (first_ < 1 || first_ > t.RondesJouees || last_ < first_ || last_ > CompleteRounds(t)) {
        ctx.Tell("_RONDES_LIMITES", Icon::Warning);
        return false;
    }
    ctx.config.EnvoiMail = email;
    ctx.config.GarderEmail = keepEmail;
    const ReportSpan span{first_, last_};
    const auto written =
        kind_ == ReportKind::National
            ? WriteNationalReport(ctx, t, NationalReportRequest{span, email, club_, affiliatedOnly}, std::nullopt)
            : WriteFideReport(ctx, t, FideReportRequest{span, fideBlock_, ctx.config.FideFederation}, std::nullopt);
    if (!written) return false;
    report_ = *written;
    if (!Answers(ctx.http.API_UploadElo, SettingsOf(ctx))) {
        // The arbiter can still send the file by other means.
        explanation_ = Format("%s\n%s\n%s\n%s\n%s", ctx.Translate("_KELO_NO_CONNECTIONS").c_str(),
                              ctx.Translate("_ENVOI_IMPOSSIBLE_1").c_str(), ctx.Translate("_ENVOI_IMPOSSIBLE_2").c_str(),
                              Utf8ToCp1252ForDisplay(report_.filename().string()).c_str(),
                              Utf8ToCp1252ForDisplay(report_.parent_path().string()).c_str());
        ctx.Tell("_KELO_NO_CONNECTIONS", explanation_, Icon::Warning);
        return false;
    }
    WriteKeloIni(ctx);
    resultText_ = Format("%s\n%s", ctx.Translate("_ENVOI_STATIC_MAILER").c_str(),
                         Utf8ToCp1252ForDisplay(report_.filename().string()).c_str());
    state_ = State::Ready;
    return true;
}

bool ReportSending::Send(const TransferSettings& settings) {
    if (state_ != State::Ready) return false;
    Context& ctx = *ctx_;
    state_ = State::Sent;
    std::string url = Format("%s?club=%s&email=%s&type=%s", ctx.http.API_UploadElo.c_str(),
                             EscapeQuery(Cp1252ToUtf8(club_)).c_str(), EscapeQuery(Cp1252ToUtf8(email)).c_str(),
                             kind_ == ReportKind::National ? "kelo" : "trf");
    if (TestMode()) url += "&status=test";
    url += "&name=";
    ctx.trace.Trace(kind_ == ReportKind::National ? "SEND_NATA" : "SEND_FIDE", report_.filename().string());
    const UploadResult sent = HttpPutFile(ctx, url, report_, report_.filename().string(), settings);
    resultText_ = sent.text;
    if (sent.status != UploadStatus::Sent) return false;
    MailStep();
    return true;
}

// The federation hears of the report through its mail script, opened in the browser.
void ReportSending::MailStep() {
    Context& ctx = *ctx_;
    Tournament& t = *t_;
    const std::string destination = TestMode() ? "test" : kind_ == ReportKind::National ? "NATA" : "FIDE";
    const std::string url = ctx.http.SMTP_Script + "?File=" + EscapeQuery(report_.filename().string()) +
                            "&Destinataire=" + destination + "&Club=" + EscapeQuery(Cp1252ToUtf8(club_)) +
                            "&From=" + EscapeQuery(Cp1252ToUtf8(email));
    ctx.trace.Trace("SendFile with SMTP", report_.filename().string());
    const bool opened = ctx.prompter.OpenInBrowser(url);
    resultText_ += Format("\n%s\n%s", ctx.Translate(opened ? "_ENVOI_STATIC_ENVOI_OK" : "_ENVOI_STATIC_ENVOI_NOK").c_str(),
                          Utf8ToCp1252ForDisplay(report_.filename().string()).c_str());
    // The upload succeeded: the rounds are the federation's now.
    if (kind_ == ReportKind::National) {
        t.hdr.NATAfrom = 1;
        t.hdr.NATAto = last_;
    } else {
        t.hdr.FIDEfrom = 1;
        t.hdr.FIDEto = last_;
    }
    t.Modifie = MODIFIE_PROGRAM;
}

} // namespace kelo
