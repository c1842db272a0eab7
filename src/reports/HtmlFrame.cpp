#include "reports/HtmlFrame.h"

#include <algorithm>
#include <array>

#include "base/ModelTexts.h"
#include "base/TraceLog.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/HtmlEscape.h"
#include "reports/OutputEncoding.h"
#include "reports/ReportTexts.h"

namespace kelo {
namespace {

// A text inside a single-quoted script string.
std::string ScriptString(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        if (c == '<') {
            out += "\\x3C";
            continue;
        }
        out += c;
    }
    return out;
}

std::string FederationName(const TournamentHeader& h) { return FederationText(h.Federation, h.FideHomolog != 0); }

void Meta(HtmlWriter& w, const char* name, const std::string& content) {
    w.Addf("<meta name='%s' content='%s'>\n", name, HtmlEscape(content).c_str());
}

void UploadMetadata(HtmlWriter& w) {
    const TournamentHeader& h = w.hdr();
    Meta(w, "Guid", h.Guid);
    Meta(w, "MacGuid", h.MacAdress);
    Meta(w, "MacSend", MachineAddress());
    Meta(w, "Annee", h.DateDebut.size() > 6 ? h.DateDebut.substr(6, 4) : std::string());
    Meta(w, "Fede", FederationName(h));
    Meta(w, "Organisateur", h.Organisateur);
    Meta(w, "Type", w.ctx().Translate(RateKey(h.StdTournoi)));
    if (w.TournoiComplet() && w.t().RondesJouees >= h.NbRondes)
        w.Add("<meta name='Round' content='All'>\n");
    else
        w.Addf("<meta name='Round' content='%d'>\n", w.t().DerniereRonde);
    Meta(w, "DateStart", h.DateDebut);
    Meta(w, "DateEnd", h.DateFin);
    Meta(w, "Tournoi", h.Tournoi);
    Meta(w, "DateSend", PageTimestamp(w.ctx()));
}

void InfoRow(HtmlWriter& w, const char* labelKey, const std::string& escapedValue) {
    w.Addf("              <tr><td class='tdli'>%s: </td><td class='tdlb'>%s</td></tr>\n", w.Text(labelKey).c_str(),
           escapedValue.c_str());
}

std::string UsedTieBreaks(const HtmlWriter& w) {
    std::string names;
    for (const int code : w.hdr().Departages) {
        if (NormaliseTieBreak(code) == TB_AUCUN) continue;
        if (!names.empty()) names += ", ";
        names += TieBreakShort(w.ctx().translator, code);
    }
    return names;
}

void Rows321(HtmlWriter& w) {
    const TournamentHeader& h = w.hdr();
    w.Addf("              <tr><td class='tdli'>%s: </td>\n                  <td class='tdl'>",
           w.Text("_SWISS_321").c_str());
    const std::array<std::pair<const char*, int>, 5> values = {{{"_SW321_STA_WIN", h.Sw321Win},
                                                                {"_SW321_STA_NUL", h.Sw321Nul},
                                                                {"_SW321_STA_LOS", h.Sw321Los},
                                                                {"_SW321_STA_BYE", h.Sw321Bye},
                                                                {"_SW321_STA_PRE", h.Sw321Pre}}};
    for (const auto& [key, value] : values)
        w.Addf("<b>%s</b>:%d ", w.Text(key).c_str(), value / 4);
    w.Add("</td></tr>\n");
}

const char* PresenceKey(int mode) {
    static constexpr std::array<const char*, 7> kKeys = {"_SW_AMERICAIN_PRESENCE_FIX00", "_SW_AMERICAIN_PRESENCE_FIX05",
                                                         "_SW_AMERICAIN_PRESENCE_FIX10", "_SW_AMERICAIN_PRESENCE_VAR1",
                                                         "_SW_AMERICAIN_PRESENCE_VAR2",  "_SW_AMERICAIN_PRESENCE_PRE1",
                                                         "_SW_AMERICAIN_PRESENCE_PRE2"};
    return mode >= 0 && mode < 7 ? kKeys[static_cast<std::size_t>(mode)] : kKeys[0];
}

void InfoRows(HtmlWriter& w) {
    const TournamentHeader& h = w.hdr();
    Context& ctx = w.ctx();
    InfoRow(w, "_ORGANISATEUR", HtmlEscape(h.Organisateur));
    if (!h.Arbitre1.empty())
        InfoRow(w, "_ARBITRE", HtmlEscape(h.Arbitre2.empty() ? h.Arbitre1 : h.Arbitre1 + ", " + h.Arbitre2));
    InfoRow(w, "_TOURNOI",
            HtmlEscape(Format("%s %s (%d %s)", ctx.Translate(RateKey(h.StdTournoi)).c_str(),
                              TypeText(ctx.translator, h.Type).c_str(), h.NbRondes, ctx.Translate("_RONDES").c_str())));
    InfoRow(w, "_CADENCE", HtmlEscape(CadenceText(ctx.translator, h)));
    InfoRow(w, "_DATES",
            HtmlEscape(Format("%s %s %s %s", ctx.Translate("_DATE_DU").c_str(), h.DateDebut.c_str(),
                              ctx.Translate("_DATE_AU").c_str(), h.DateFin.c_str())));
    if (const std::string tieBreaks = UsedTieBreaks(w); !tieBreaks.empty())
        InfoRow(w, "_DEPARTAGES", HtmlEscape(tieBreaks));
    if (Is321(h.Type)) Rows321(w);
    if (IsAmerican(h.Type))
        w.Addf("              <tr><td class='tdli'>%s: </td><td class='tdlb'>%s</td></tr>\n",
               w.Text(h.Type == SW_AMERICAIN ? "_SW_AMERICAIN" : "_SW_AMERICAIN_DBL").c_str(),
               w.Text(PresenceKey(h.SW_AmerPresence)).c_str());
}

// A club number takes its logo from the clubs' folder, a name from the logos folder.
const std::string& LogoFallback(const HtmlWriter& w) {
    return LeadingInt(w.hdr().Logo) >= 1 ? w.ctx().http.SigleDirNATA : w.ctx().http.LogosDirKELO;
}

} // namespace

std::string ProgramVersionText() { return std::string("Kelo ") + kFormatVersion; }

std::string PageTimestamp(const Context& ctx) {
    const LocalDateTime now = ctx.clock.Now();
    return Format("%04d/%02d/%02d %02d:%02d", now.year, now.month, now.day, now.hour, now.minute);
}

void WritePageHead(HtmlWriter& w) {
    const Context& ctx = w.ctx();
    w.Add("<!DOCTYPE html>  \n");
    w.Addf("<html lang='%s'>\n<head>\n",
           HtmlEscape(ctx.config.LanguageKELO.empty() ? "fr" : ctx.config.LanguageKELO).c_str());
    w.Addf("<meta charset='%s'>\n", CharsetName(ctx.config.Utf8Html != 0));
    w.Add("<meta name='viewport' content='width=device-width, initial-scale=1'>\n");
    if (w.ModeEnvoi()) UploadMetadata(w);
    w.Addf("<meta name='Version' content='%s'>\n", ProgramVersionText().c_str());
    w.Add("<meta name='Cache-Control' content='no-cache, no-store , must-revalidate'>\n");
    w.Add("<meta name='Description' content='Classement des tournois \xE9"
          "checs'>\n");
    w.Add("<meta name='Author' content='Kelo'>\n");
    w.Add("<meta name='Keywords' content='chess, tournament, standings, pairings'>\n");
    w.Add("<meta name='Keywords' content='\xE9"
          "checs, tournoi, classement, appariements'>\n");
    w.Add("<meta name='Keywords' content='schaken, toernooi, rangschikking, paringen'>\n");
    w.Add("<meta name='Robots' content='all'>\n");
    w.Add("<link rel='stylesheet' type='text/css' href='Logos/kelonew.css'>\n");
    w.Addf("<link rel='stylesheet' type='text/css' href='%skelonew.css'>\n", HtmlEscape(ctx.http.LogosDirKELO).c_str());
    w.Addf("<title>%s</title>\n</head>\n\n", HtmlEscape(w.hdr().Tournoi).c_str());
}

void WriteBodyStart(HtmlWriter& w) { w.Add("<body>\n"); }
void WriteBodyEnd(HtmlWriter& w) { w.Add("</body>\n</html>\n"); }

void WriteImage(HtmlWriter& w, std::string_view imageTag, const std::string& fallbackBase, const char* extension) {
    const std::string id = w.NextImageId();
    std::string tag(imageTag);
    if (const auto at = tag.find("%s"); at != std::string::npos) tag.replace(at, 2, id);
    if (w.ModeEnvoi()) {
        // The upload shows the server's copy: the path becomes the server folder.
        const auto src = tag.find("src='");
        const auto end = src == std::string::npos ? src : tag.find('\'', src + 5);
        if (end != std::string::npos) {
            const std::string path = tag.substr(src + 5, end - src - 5);
            tag.replace(src + 5, end - src - 5, HtmlEscape(fallbackBase) + path.substr(path.rfind('/') + 1));
        }
        w.Add(tag);
        return;
    }
    w.Add(tag);
    w.Addf("<script>\nimg = document.getElementById('%s')\nvar myNewImage = new Image()\nmyNewImage.src = img.src\n"
           "if (myNewImage.complete == false)\n    %s.src = '%s' + img.alt + '.%s'\n</script>\n\n",
           id.c_str(), id.c_str(), ScriptString(fallbackBase).c_str(), extension);
}

void WriteFlag(HtmlWriter& w, const std::string& country) {
    // No country, no flag: an image of nothing would show as a broken picture.
    if (Trim(country).empty()) return;
    const std::string code = HtmlEscape(country);
    WriteImage(w, "<img src='Flags/" + code + ".gif' alt='" + code + "' id='%s'>", w.ctx().http.FlagsDirKELO, "gif");
}

void WriteInfoTable(HtmlWriter& w) {
    const TournamentHeader& h = w.hdr();
    const std::string& logos = w.ctx().http.LogosDirKELO;
    w.Add("<!-- INFO DU TOURNOI -->\n<table id='Top' class='tableEnteteA'>\n    <tr><th colspan='3'>\n");
    WriteImage(w, "<img src='Logos/KeloLogo.png' alt='KeloLogo' id='%s' style='float:left;'>\n", logos, "png");
    w.Add(HtmlEscape(h.Tournoi) + "\n");
    WriteImage(w, "<img src='Logos/KeloLogo.png' alt='KeloLogo' id='%s' style='float:right;'></th></tr>\n", logos,
               "png");
    if (!h.Logo.empty()) {
        const std::string logo = HtmlEscape(h.Logo);
        WriteImage(w,
                   "    <tr><td class='tdimage'>\n<img src='Logos/" + logo + ".jpg' height='80' alt='" + logo +
                       "' id='%s'></td>\n",
                   LogoFallback(w), "jpg");
    } else {
        WriteImage(
            w, "    <tr><td class='tdimage'>\n<img src='Logos/spacepic.jpg' height='80' alt='spacepic' id='%s'></td>\n",
            logos, "jpg");
    }
    w.Add("        <td><table class='tableEnteteB'>\n");
    InfoRows(w);
    w.Add("            </table>\n        </td>\n");
    const std::string federation = FederationName(h);
    WriteImage(w,
               "        <td class='tdimage'><img src='Logos/" + federation + ".jpg' height='80' alt='" + federation +
                   "' id='%s'></td>\n",
               logos, "jpg");
    w.Add("    </tr>\n</table>\n\n");
}

void WriteLinkBar(HtmlWriter& w) {
    const Tournament& t = w.t();
    if (t.RondesJouees == 0) return;
    w.Add("<!-- LIENS VERS RONDES -->\n<table class='tableLiens'>\n<tr>\n");
    const int last = w.ModeEnvoi() || IsRobin(t.hdr.Type) ? t.RondesJouees : w.LastRound();
    for (int round = 1; round <= last; ++round) {
        if (!RoundHasPairings(t, round)) continue;
        const bool complete = RoundComplete(t, round);
        if (complete && (w.On(CHECK_RESU) || w.UploadAll()))
            w.Addf("\t<td class='tdLiens'><a href='#Round%d'>R%d</a></td>\n", round, round);
        else if (!complete && (w.On(CHECK_PAIR) || w.UploadAll()))
            w.Addf("\t<td class='tdLiens'><a href='#Round%d'>%s R%d</a></td>\n", round, w.Text("_ABR_PAIR").c_str(),
                   round);
    }
    if (w.On(CHECK_FICH) || w.UploadAll())
        w.Addf("\t<td class='tdLiens'><a href='#Fiches'>%s</a></td>\n", w.Text("_FICHES").c_str());
    if (w.On(CHECK_AMER) || w.UploadAll())
        w.Addf("\t<td class='tdLiens'><a href='#Americaine'>%s</a></td>\n", w.Text("_GRILLE_AMERICAINE").c_str());
    w.Add("</tr>\n</table>\n\n");
}

void WritePageFoot(HtmlWriter& w) {
    w.Add("<br>\n<!-- COPYRIGHT -->\n<table class='tableCopyright'>\n<tr>");
    w.Addf("<td style='text-align: center;'>%s</td>\n", ProgramVersionText().c_str());
    w.Addf("    <td style='text-align: center;'>%s</td> \n", w.Text("_PAGE_CREDIT").c_str());
    w.Addf("    <td style='text-align: center;'>Build : %s</td> \n", PageTimestamp(w.ctx()).c_str());
    w.Add("</tr>\n</table>\n");
}

void OpenSinglePage(HtmlWriter& w) {
    WritePageHead(w);
    WriteBodyStart(w);
    w.Add("<div align='center'>\n\n");
    WriteInfoTable(w);
}

void CloseSinglePage(HtmlWriter& w) {
    w.Add("</div>\n");
    WritePageFoot(w);
    WriteBodyEnd(w);
}

} // namespace kelo
