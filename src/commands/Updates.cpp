#include "commands/Updates.h"

#include <system_error>

#include "base/ClubsCountries.h"
#include "base/KeloConfig.h"
#include "base/Language.h"
#include "base/RatingDatabase.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "net/Download.h"
#include "net/ZipArchive.h"

namespace kelo {
namespace {

bool TellFailure(Context& ctx, const UpdateOffer& offer, const char* reasonKey, const std::string& detail) {
    ctx.Tell(reasonKey,
             Format("%s : %s\n%s\n%s\n%s", OfferLabel(ctx, offer).c_str(), ctx.Translate(reasonKey).c_str(),
                    ctx.Translate("_TELECHARGER_ERREUR_4").c_str(), ctx.Translate("_TELECHARGER_ERREUR_5").c_str(),
                    detail.c_str()),
             Icon::Error, ctx.Translate("_ERREUR"));
    return false;
}

bool Reload(Context& ctx, UpdateItem item) {
    switch (item) {
    case UpdateItem::HttpIni: return ReadKeloHttpIni(ctx);
    case UpdateItem::Clubs: return LoadClubs(ctx);
    case UpdateItem::Countries: return LoadCountries(ctx);
    case UpdateItem::Language: return LoadLanguage(ctx);
    case UpdateItem::Tooltips: return LoadTooltips(ctx);
    default: return true;
    }
}

bool InstallConfiguration(Context& ctx, const UpdateOffer& offer, TransferSettings settings) {
    std::error_code ec;
    if (std::filesystem::exists(offer.local, ec)) BackupIni(ctx, offer.local.filename().string());
    settings.expected = offer.file.size;
    if (const auto failure = DownloadFile(ctx, offer.file.url, offer.local, settings))
        return TellFailure(ctx, offer, "_TELECHARGER_ERREUR_2", *failure);
    return Reload(ctx, offer.item);
}

bool InstallDatabase(Context& ctx, const UpdateOffer& offer, TransferSettings settings) {
    const auto folder = offer.local.empty() ? ctx.folders.data : offer.local.parent_path();
    const auto archive = ctx.folders.data / offer.file.name;
    settings.expected = offer.file.size;
    if (const auto failure = DownloadFile(ctx, offer.file.url, archive, settings))
        return TellFailure(ctx, offer, "_TELECHARGER_ERREUR_2", *failure);
    const Unpacked unpacked = UnpackArchive(archive, folder);
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    if (!unpacked.done) return TellFailure(ctx, offer, "_TELECHARGER_ERREUR_3", Utf8ToCp1252ForDisplay(unpacked.reason));
    ctx.databases.Reopen();
    ctx.Tell("_TELECHARGER_ET_UNZIPPE", OfferLabel(ctx, offer) + " : " + ctx.Translate("_TELECHARGER_ET_UNZIPPE"),
             Icon::Information);
    return true;
}

bool InstallManual(Context& ctx, const UpdateOffer& offer, TransferSettings settings) {
    std::error_code ec;
    std::filesystem::create_directories(offer.local.parent_path(), ec);
    settings.expected = offer.file.size;
    if (const auto failure = DownloadFile(ctx, offer.file.url, offer.local, settings))
        return TellFailure(ctx, offer, "_TELECHARGER_ERREUR_2", *failure);
    return true;
}

} // namespace

std::optional<std::vector<UpdateOffer>> CheckForUpdates(Context& ctx, const TransferSettings& settings) {
    ctx.trace.Trace("TestUpdateFiles", ctx.http.API_ListDirScript);
    const ServerListing listing = ListFiles(ctx, ctx.http.API_ListDirScript, settings);
    if (!listing.error.empty()) {
        ctx.Tell("_LISTFILES_FAILED", listing.error, Icon::Warning);
        return std::nullopt;
    }
    const auto files = ReadListing(listing.body, ctx.http.API_ListDirScript);
    if (!files) {
        ctx.Tell("_LISTFILES_FAILED", ctx.Translate("_LISTFILES_FAILED") + "\n" + Utf8ToCp1252ForDisplay(listing.body),
                 Icon::Warning);
        return std::nullopt;
    }
    ctx.trace.Trace("TestConnectionWifi2 End", "");
    return NewerFiles(ctx, *files);
}

std::string OfferLabel(const Context& ctx, const UpdateOffer& offer) {
    switch (offer.item) {
    case UpdateItem::Clubs: return ctx.Translate("_BASE_CLUBS");
    case UpdateItem::Countries: return ctx.Translate("_BASE_COUNTRY");
    case UpdateItem::NationalBase: return ctx.Translate("_PLAYER_SQLITE");
    case UpdateItem::FideBase: return ctx.Translate("_FIDE_SQLITE");
    case UpdateItem::Installer: return ctx.Translate("_KELO_SETUP");
    default: return Utf8ToCp1252ForDisplay(offer.file.name);
    }
}

bool InstallUpdate(Context& ctx, const UpdateOffer& offer, const TransferSettings& settings) {
    ctx.trace.Trace("KeloUpdate", offer.file.name);
    switch (offer.item) {
    case UpdateItem::NationalBase:
    case UpdateItem::FideBase: return InstallDatabase(ctx, offer, settings);
    case UpdateItem::Manual: return InstallManual(ctx, offer, settings);
    case UpdateItem::Installer:
        // A downloaded program is never run: the user installs it the usual way.
        ctx.Tell("_KELO_SETUP_AILLEURS",
                 ctx.Translate("_KELO_SETUP_AILLEURS") + "\n" + Utf8ToCp1252ForDisplay(offer.file.url),
                 Icon::Information);
        return true;
    default: return InstallConfiguration(ctx, offer, settings);
    }
}

} // namespace kelo
