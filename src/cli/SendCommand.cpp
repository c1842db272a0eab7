// kelo-cli send and update: the rating reports, the results and a page to the
// federation's services, and the reference files kept current.

#include <ostream>

#include "cli/Commands.h"
#include "commands/FederationUploads.h"
#include "commands/PageCommands.h"
#include "commands/ReportSending.h"
#include "commands/ServerSettings.h"
#include "commands/Updates.h"
#include "model/Encoding.h"

namespace kelo::cli {
namespace {

std::optional<int> RoundOption(Session& s, const ParsedArgs& args, const char* name, int fallback) {
    const auto value = args.Value(name);
    if (!value) return fallback;
    const auto number = ParseInt(*value);
    if (!number) Usage(s, std::string(name) + " " + *value);
    return number;
}

int SendReport(Session& s, const ParsedArgs& args, ReportKind kind) {
    auto sending = ReportSending::Open(s.ctx, s.t, kind);
    if (!sending) return kExitRefused;
    if (const auto code = args.Value("--code")) sending->TypeCode(*code);
    if (const auto email = args.Value("--email")) {
        const auto text = Utf8ToCp1252(*email);
        if (!text) return Usage(s, "--email " + *email);
        sending->email = *text;
    }
    sending->keepEmail = sending->keepEmail || args.Has("--keep-email");
    sending->affiliatedOnly = args.Has("--affiliated-only");
    if (args.Value("--from") || args.Value("--to")) {
        const auto first = RoundOption(s, args, "--from", sending->First());
        const auto last = first ? RoundOption(s, args, "--to", sending->Last()) : std::nullopt;
        if (!last) return kExitUsage;
        if (!sending->ChangeSpan(*first, *last)) return kExitRefused;
    }
    if (!sending->NonAffiliated().empty()) s.out << Terminal(sending->NonAffiliated());
    if (!sending->Generate()) return kExitRefused;
    const bool sent = sending->Send(SettingsOf(s.ctx));
    if (!sent) {
        s.ctx.Tell("_ENVOI_STATIC_ENVOI_NOK", sending->ResultText(), Icon::Warning);
        return kExitRefused;
    }
    s.out << Terminal(sending->ResultText()) << '\n';
    return SaveTournamentAndExit(s);
}

int SendPage(Session& s, const ParsedArgs& args) {
    std::filesystem::path page;
    if (args.positional.size() > 2) {
        page = args.positional[2];
    } else {
        const auto written = WritePageCommand(s.ctx, s.t, PageOrder{});
        if (!written) return kExitRefused;
        page = *written;
    }
    return UploadPage(s.ctx, page, SettingsOf(s.ctx)) ? kExitDone : kExitRefused;
}

} // namespace

int RunSend(Session& s, const ParsedArgs& args) {
    const std::string& what = args.positional[1];
    const bool changes = what == "fide" || what == "national" || what == "results";
    if (!changes && what != "page") return Usage(s, what);
    if (what != "page" && args.positional.size() > 2) return Usage(s, args.positional[2]);
    if (changes ? !OpenFileForChange(s, args.positional[0]) : !OpenFileArgument(s, args)) return kExitRefused;
    if (!ReadServerSettings(s.ctx)) return kExitRefused;
    if (what == "fide") return SendReport(s, args, ReportKind::Fide);
    if (what == "national") return SendReport(s, args, ReportKind::National);
    if (what == "page") return SendPage(s, args);
    if (SendResults(s.ctx, s.t, SettingsOf(s.ctx)) != ResultsSent::Sent) return kExitRefused;
    return SaveTournamentAndExit(s);
}

int RunUpdate(Session& s, const ParsedArgs& args) {
    if (!ReadServerSettings(s.ctx)) return kExitRefused;
    const TransferSettings settings = SettingsOf(s.ctx);
    const auto offers = CheckForUpdates(s.ctx, settings);
    if (!offers) return kExitRefused;
    if (args.Has("--check")) {
        for (const UpdateOffer& offer : *offers) s.out << offer.file.name << '\t' << offer.file.size << '\n';
        return kExitDone;
    }
    bool all = true;
    for (const UpdateOffer& offer : *offers) {
        const bool installed = InstallUpdate(s.ctx, offer, settings);
        if (installed) s.out << offer.file.name << '\n';
        all = all && installed;
    }
    if (all) s.ctx.Tell("_TERMINE", Icon::Information);
    return all ? kExitDone : kExitRefused;
}

} // namespace kelo::cli
