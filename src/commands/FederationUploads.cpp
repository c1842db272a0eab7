#include "commands/FederationUploads.h"

#include "base/Identifier.h"
#include "base/KeloConfig.h"
#include "commands/PageCommands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "net/Ftp.h"
#include "net/Upload.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

std::string MissingFields(const Context& ctx, const TournamentHeader& h) {
    const auto tr = [&ctx](const char* key) { return ctx.Translate(key); };
    std::string lines;
    if (h.Logo.empty()) lines += tr("_NUM_CLUB_ORGANISATEUR") + "\n";
    if (h.Logo.size() > 10) lines += tr("_ORGANISATEUR_MANQUANT") + ", " + tr("_ONLY_10_ALPHANUM") + " \n";
    if (h.Organisateur.empty()) lines += tr("_ORGANISATEUR") + "\n";
    if (h.DateDebut.empty()) lines += tr("_DATE") + " " + tr("_DATE_DU") + "\n";
    if (h.DateFin.empty()) lines += tr("_DATE") + " " + tr("_DATE_AU") + "\n";
    if (h.Tournoi.empty()) lines += tr("_TOURNOI") + "\n";
    return lines;
}

// The sections the federation's processing reads, grouped by the tournament's category scheme.
HtmlSections UploadSections(const TournamentHeader& h) {
    HtmlSections s;
    for (const HtmlCheck c : {CHECK_CLAS, CHECK_RESU, CHECK_PAIR, CHECK_FICH, CHECK_AMER})
        s.checked[static_cast<std::size_t>(c)] = true;
    switch (h.Categorie) {
    case 2: s.checked[CHECK_CAT02] = true; break;
    case 3: s.checked[CHECK_CAT21] = true; break;
    case 4: s.checked[CHECK_CAT12] = true; break;
    case 1:
    case 5: s.checked[CHECK_CAT10] = true; break;
    default: break;
    }
    return s;
}

bool TellNotSent(Context& ctx, const std::string& detail, const char* captionKey) {
    ctx.Tell("_ENVOI_IMPOSSIBLE_1", ctx.Translate("_ENVOI_IMPOSSIBLE_1") + "\n" + detail, Icon::Warning,
             ctx.Translate(captionKey));
    return false;
}

std::string FolderWithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

} // namespace

ResultsSent SendResults(Context& ctx, Tournament& t, const TransferSettings& settings) {
    ctx.trace.Trace("CKeloView::OnFichierResultatsNata()", "");
    if (const std::string missing = MissingFields(ctx, t.hdr); !missing.empty()) {
        ctx.Tell("_MANQUE_DES_CHAMPS", missing, Icon::Warning, ctx.Translate("_MANQUE_DES_CHAMPS"));
        return ResultsSent::FieldsMissing;
    }
    if (!Answers(ctx.http.API_UploadTournament, settings)) {
        TellNotSent(ctx, "", "_KELO_NO_CONNECTIONS");
        return ResultsSent::Refused;
    }
    EnsureGuid(ctx, t);
    // The page is always UTF-8 for the federation; the user's choice comes back after.
    const unsigned utf8 = ctx.config.Utf8Html;
    ctx.config.Utf8Html = 1;
    PageOrder order;
    order.kind = PageKind::Complete;
    order.sections = UploadSections(t.hdr);
    order.modeEnvoi = true;
    order.screenKey = 2;
    order.out = ctx.HtmlFolder() / (Cp1252ToUtf8(t.hdr.Guid) + ".html");
    const auto page = WritePageCommand(ctx, t, order);
    ctx.config.Utf8Html = utf8;
    if (!page) return ResultsSent::Refused;
    const UploadResult sent = ResultPutFile(ctx, ctx.http.API_UploadTournament, *page, settings);
    if (sent.status != UploadStatus::Sent) {
        ctx.Tell("_ENVOI_IMPOSSIBLE_1", Utf8ToCp1252ForDisplay(page->filename().string()) + "\n" + sent.text,
                 Icon::Warning, ctx.Translate("_ENVOI_IMPOSSIBLE_1"));
        return ResultsSent::Refused;
    }
    const std::string processing = ctx.http.KeloTournamentUpload + "?Guid=" + EscapeQuery(t.hdr.Guid);
    ctx.trace.Trace("Execute KeloResultProcess.php", processing);
    if (!ctx.prompter.OpenInBrowser(processing)) {
        // The page stays so that the arbiter can try again.
        TellNotSent(ctx, processing, "_ENVOI_RESULT_NATA");
        ctx.trace.Trace("CKeloView::OnFichierResultatsNata() Error", "");
        return ResultsSent::Refused;
    }
    std::error_code ec;
    std::filesystem::remove(*page, ec);
    return ResultsSent::Sent;
}

std::filesystem::path ProposedUploadPage(const Context& ctx, const Tournament& t) {
    std::string name = Cp1252ToUtf8(t.hdr.Tournoi);
    for (char& c : name)
        if (c == ' ') c = '_';
    return ctx.HtmlFolder() / (name + ".html");
}

void KeepUploadSettings(Context& ctx, LocalIni settings) {
    settings.FTP_UploadDir = FolderWithSlash(settings.FTP_UploadDir);
    settings.API_UploadDir = FolderWithSlash(settings.API_UploadDir);
    ctx.local = std::move(settings);
    WriteKeloLocalIni(ctx);
}

bool UploadPage(Context& ctx, const std::filesystem::path& page, const TransferSettings& settings) {
    ctx.trace.Trace("CKeloView::OnFichierHtmlUpload", page.filename().string());
    const std::string shownPath = Utf8ToCp1252ForDisplay(page.string());
    if (!std::filesystem::is_regular_file(page)) {
        ctx.Tell("_PAS_DE_FICHIER_HTML", shownPath, Icon::Warning, ctx.Translate("_PAS_DE_FICHIER_HTML"));
        return false;
    }
    const LocalIni& l = ctx.local;
    const std::string name = page.filename().string();
    std::string folder, failure;
    if (l.SendMethode == 0) {
        folder = l.FTP_UploadDir;
        const int code = SendFileViaFtp(ctx, name, page, {l.FTP_Server, l.FTP_UserName, l.FTP_Password, folder}, settings);
        if (code != 0) failure = Format("FTP %d", code);
    } else {
        folder = "../" + l.API_UploadDir;
        const UploadResult sent = HtmlPutFile(ctx, l.API_Server + "/api/apiKeloHtmlUpload.php", page, folder, settings);
        if (sent.status != UploadStatus::Sent) failure = sent.text.empty() ? "?" : sent.text;
    }
    if (!failure.empty()) {
        ctx.Tell("_ENVOI_IMPOSSIBLE_1",
                 Format("%s\nhttps_error:\n%s\n%s", ctx.Translate("_ENVOI_IMPOSSIBLE_1").c_str(), failure.c_str(),
                        shownPath.c_str()),
                 Icon::Warning, ctx.Translate("_KELO_NO_CONNECTIONS"));
        return false;
    }
    ctx.Tell("_ENVOI_STATIC_ENVOI_OK",
             Format("%s: %s\r\n%s: %s", ctx.Translate("_RONDE_DE").c_str(), shownPath.c_str(),
                    ctx.Translate("_RONDE_A").c_str(), Utf8ToCp1252ForDisplay(folder).c_str()),
             Icon::Information, ctx.Translate("_ENVOI_STATIC_ENVOI_OK"));
    return true;
}

} // namespace kelo
