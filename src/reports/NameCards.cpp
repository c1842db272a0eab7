#include "reports/NameCards.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "base/Checks.h"
#include "base/SafeFormat.h"
#include "base/SafeWrite.h"
#include "base/TextFiles.h"
#include "model/CategoryName.h"
#include "model/Encoding.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/HtmlEscape.h"
#include "reports/ReportFile.h"
#include "reports/ReportOrder.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr std::array<const char*, 5> kBodyMarkers = {"[ORGANISATEUR]", "[IMAGE]", "[TOURNOI]", "[LOGO_FEDE]",
                                                     "[LOGO_CLUB]"};
constexpr std::size_t kSampleCards = 2;
constexpr const char* kPictureName = "img.jpg";
// Five lines: the tournament, the number, the name, and the two lines of choice.
constexpr const char* kCard = "<table class='nominette'>\n"
                              "<tr><td class='tournoi'>[TOURNOI_CARTE]</td></tr>\n"
                              "<tr><td class='numero'>[NUM]</td></tr>\n"
                              "<tr><td class='nom'>[NOM][FED]</td></tr>\n"
                              "<tr><td class='ligne'>[ELO_4][CAT_4][CLUB_4]</td></tr>\n"
                              "<tr><td class='ligne'>[ELO_5][CAT_5][CLUB_5]</td></tr>\n"
                              "</table>";
constexpr const char* kSeparator = "&nbsp;&nbsp;&nbsp;";

void ReplaceAll(std::string& text, std::string_view marker, std::string_view value) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The head as it stands, its second line filled with the language code.
std::string HeadPart(const Context& ctx, const std::string& head) {
    std::string out;
    const std::vector<std::string> lines = Lines(head);
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i == 1 ? FillFormat(lines[i], {ctx.config.LanguageKELO}) : lines[i]) + "\n";
    return out;
}

std::string ClubLogo(const TournamentHeader& h) {
    return "Logos/" + (Trim(h.Logo).empty() ? std::string("spacepic") : TrimCopy(h.Logo)) + ".jpg";
}

std::optional<std::string> BodyPart(Context& ctx, const Tournament& t, const NameCardOptions& options,
                                    const std::string& body) {
    std::string out;
    for (const std::string& line : Lines(body))
        if (!line.starts_with("//")) out += line + "\n";
    for (const char* marker : kBodyMarkers)
        if (out.find(marker) == std::string::npos) {
            ctx.Tell("_CH_INVALID_BODY_FILE", Icon::Warning, kCardBodyTemplate);
            return std::nullopt;
        }
    const TournamentHeader& h = t.hdr;
    ReplaceAll(out, "[ORGANISATEUR]", HtmlEscape(h.Organisateur));
    ReplaceAll(out, "[IMAGE]", options.image ? kPictureName : "");
    ReplaceAll(out, "[TOURNOI]", HtmlEscape(h.Tournoi));
    ReplaceAll(out, "[LOGO_FEDE]",
               HtmlEscape(std::string("Logos/") + FederationText(h.Federation, h.FideHomolog != 0) + ".jpg"));
    ReplaceAll(out, "[LOGO_CLUB]", HtmlEscape(ClubLogo(h)));
    return out;
}

std::string NameText(const JOUEUR& p) {
    const std::string title = TitleText(p.Titre);
    if (p.Titre != 0 && !title.empty()) return Format("%s %-24.24s", title.c_str(), p.Nom.c_str());
    return Format("%-27.27s", p.Nom.c_str());
}

std::string CardFederation(const NameCardOptions& o, const JOUEUR& p) {
    const std::string code = HtmlEscape(p.Pays);
    if (o.federation == NameCardOptions::Federation::Letters) return std::string(kSeparator) + "(" + code + ")";
    if (o.federation == NameCardOptions::Federation::Flag)
        return std::string(kSeparator) + "<img src='Flags/" + code + ".gif' alt='[" + code + "]'>";
    return {};
}

int CardRating(const TournamentHeader& h, const JOUEUR& p, NameCardOptions::Rating rating) {
    if (rating == NameCardOptions::Rating::National) return p.Elo;
    if (rating == NameCardOptions::Rating::Fide) return p.EloFide;
    return UsedRating(h, p);
}

// The rating, category and club markers of one of the two lower lines.
void FillLine(std::string& card, const Tournament& t, const JOUEUR& p, const NameCardOptions& o, CardLine line,
              const char* number) {
    std::string elo, category, club;
    if (o.ratingLine == line) elo = Format("ELO: %d", CardRating(t.hdr, p, o.rating));
    if (o.categoryLine == line)
        category = (elo.empty() ? "" : kSeparator) + std::string("Cat: ") + HtmlEscape(CategoryName(t.hdr, p.CatIndex));
    if (o.clubLine == line)
        club = (elo.empty() && category.empty() ? "" : kSeparator) + std::string("Club: ") + HtmlEscape(p.Club);
    ReplaceAll(card, std::string("[ELO_") + number + "]", elo);
    ReplaceAll(card, std::string("[CAT_") + number + "]", category);
    ReplaceAll(card, std::string("[CLUB_") + number + "]", club);
}

std::string WrittenTwice(const std::string& card) {
    return "<div style='break-inside:avoid;'>\n<!-- ========== NOMINETTE INVERSEE ========== -->\n<div "
           "class='div180'>\n" +
           card + "</div>\n\n<!-- ========== NOMINETTE NORMALE ========== -->\n<div><br>\n" + card +
           "\n</div>\n<table><tr class='th4'><th></th></tr></table>\n</div>\n\n";
}

std::optional<std::string> ReadTemplate(Context& ctx, const char* name) {
    auto text = ReadWholeFile(ctx.folders.data / "Logos" / name);
    if (!text) ctx.Tell("_ENVOI_FICHIER_INCONNU", ctx.Translate("_ENVOI_FICHIER_INCONNU") + " " + name, Icon::Warning);
    return text;
}

bool CopyPicture(Context& ctx, const std::filesystem::path& picture, const std::filesystem::path& pageFolder) {
    const std::filesystem::path target = pageFolder / "Logos" / kPictureName;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const WriteError error = ReplaceFileWithCopy(target, picture);
    if (error.code == 0 && error.description.empty()) return true;
    ReportOpenError(ctx, error.code == ENOENT ? picture : target, error.code);
    return false;
}

} // namespace

std::string CardText(const Tournament& t, const JOUEUR& p, int number, const NameCardOptions& options) {
    std::string card = kCard;
    ReplaceAll(card, "[TOURNOI_CARTE]", HtmlEscape(t.hdr.Tournoi));
    ReplaceAll(card, "[NUM]", options.numbering ? std::to_string(number) : "");
    ReplaceAll(card, "[NOM]", HtmlEscape(NameText(p)));
    ReplaceAll(card, "[FED]", CardFederation(options, p));
    FillLine(card, t, p, options, CardLine::Four, "4");
    FillLine(card, t, p, options, CardLine::Five, "5");
    return card;
}

std::vector<const JOUEUR*> CardPlayers(const Tournament& t, const NameCardOptions& options) {
    std::vector<const JOUEUR*> players = ReportOrder(t).Players();
    if (options.order == NameCardOptions::Order::Name)
        std::stable_sort(players.begin(), players.end(),
                         [](const JOUEUR* a, const JOUEUR* b) { return a->Nom < b->Nom; });
    if (options.order == NameCardOptions::Order::Number)
        std::stable_sort(players.begin(), players.end(),
                         [](const JOUEUR* a, const JOUEUR* b) { return a->Ni < b->Ni; });
    if (options.test && players.size() > kSampleCards) players.resize(kSampleCards);
    return players;
}

std::optional<std::string> NameCardsPage(Context& ctx, const Tournament& t, const NameCardOptions& options,
                                         const std::string& head, const std::string& body) {
    const auto bodyPart = BodyPart(ctx, t, options, body);
    if (!bodyPart) return std::nullopt;
    std::string page = HeadPart(ctx, head) + *bodyPart;
    int number = 0;
    for (const JOUEUR* p : CardPlayers(t, options))
        page += WrittenTwice(CardText(t, *p, ++number, options));
    return page + "</body>\n</html>\n";
}

std::string NameCardsFileName(const Tournament& t) {
    std::string name = CleanFileName(ExportFileName(t.hdr.Tournoi, ""));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".html";
}

std::optional<std::filesystem::path> WriteNameCards(Context& ctx, Tournament& t, const NameCardOptions& options,
                                                    const std::optional<std::filesystem::path>& out) {
    if (!CheckReportable(ctx, t) || !CheckOrganiser(ctx, t)) return std::nullopt;
    const auto head = ReadTemplate(ctx, kCardHeadTemplate);
    const auto body = head ? ReadTemplate(ctx, kCardBodyTemplate) : std::nullopt;
    if (!body) return std::nullopt;
    ComputeStandings(ctx, t, true);
    const auto page = NameCardsPage(ctx, t, options, *head, *body);
    if (!page) return std::nullopt;
    const std::filesystem::path path = out.value_or(ctx.HtmlFolder() / Cp1252ToUtf8(NameCardsFileName(t)));
    if (options.image && !CopyPicture(ctx, *options.image, path.parent_path())) return std::nullopt;
    const auto written = WriteReportFile(ctx, path, *page);
    if (written) ctx.prompter.OpenInBrowser(written->string());
    return written;
}

} // namespace kelo
