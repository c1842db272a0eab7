// kelo-cli export of the rating reports, JSON, PGN and name cards.

#include "cli/ReportExports.h"

#include <filesystem>
#include <ostream>

#include "model/Encoding.h"
#include "reports/FideReport.h"
#include "reports/JsonExport.h"
#include "reports/NameCards.h"
#include "reports/NationalReport.h"
#include "reports/PgnExport.h"

namespace kelo::cli {
namespace {

using Path = std::optional<std::filesystem::path>;

Path OutOption(const ParsedArgs& args) {
    if (const auto out = args.Value("--out")) return std::filesystem::path(*out);
    return std::nullopt;
}

// A whole number of --NAME, or the fallback without it; nullopt after a usage message.
std::optional<int> NumberOption(Session& s, const ParsedArgs& args, const std::string& name, int fallback) {
    const auto value = args.Value(name);
    if (!value) return fallback;
    const auto number = ParseInt(*value);
    if (!number) Usage(s, name + " " + *value);
    return number;
}

// --from and --to: rounds 1 to the last created by default.
std::optional<ReportSpan> SpanOptions(Session& s, const ParsedArgs& args) {
    const auto first = NumberOption(s, args, "--from", 1);
    if (!first) return std::nullopt;
    const auto last = NumberOption(s, args, "--to", s.t.RondesJouees);
    if (!last) return std::nullopt;
    return ReportSpan{*first, *last};
}

// A text of the command line (UTF-8) in the model's code page; nullopt after a usage message.
std::optional<std::string> TextOption(Session& s, const ParsedArgs& args, const std::string& name,
                                      const std::string& fallback) {
    const auto value = args.Value(name);
    if (!value) return fallback;
    auto text = Utf8ToCp1252(*value);
    if (!text) Usage(s, name + " " + *value);
    return text;
}

// One of the words of a choice, as its index; nullopt after a usage message.
template <typename Choice>
std::optional<Choice> ChoiceOption(Session& s, const ParsedArgs& args, const std::string& name,
                                   std::initializer_list<std::pair<const char*, Choice>> words, Choice fallback) {
    const auto value = args.Value(name);
    if (!value) return fallback;
    for (const auto& [word, choice] : words)
        if (*value == word) return choice;
    Usage(s, name + " " + *value);
    return std::nullopt;
}

std::optional<CardLine> LineOption(Session& s, const ParsedArgs& args, const std::string& name) {
    return ChoiceOption(s, args, name, {{"4", CardLine::Four}, {"5", CardLine::Five}}, CardLine::Off);
}

// The card options of the dialog; nullopt after a usage message.
std::optional<NameCardOptions> CardOptions(Session& s, const ParsedArgs& args) {
    using O = NameCardOptions;
    NameCardOptions o;
    o.numbering = args.Has("--numbering");
    o.test = args.Has("--test");
    if (const auto image = args.Value("--image")) o.image = std::filesystem::path(*image);
    const auto federation =
        ChoiceOption(s, args, "--federation", {{"letters", O::Federation::Letters}, {"flag", O::Federation::Flag}},
                     O::Federation::Off);
    const auto rating = ChoiceOption(
        s, args, "--rating", {{"used", O::Rating::Used}, {"national", O::Rating::National}, {"fide", O::Rating::Fide}},
        O::Rating::Used);
    const auto order = ChoiceOption(
        s, args, "--order", {{"name", O::Order::Name}, {"place", O::Order::Place}, {"number", O::Order::Number}},
        O::Order::Name);
    const auto ratingLine = federation && rating && order ? LineOption(s, args, "--rating-line") : std::nullopt;
    const auto categoryLine = ratingLine ? LineOption(s, args, "--category-line") : std::nullopt;
    const auto clubLine = categoryLine ? LineOption(s, args, "--club-line") : std::nullopt;
    if (!clubLine) return std::nullopt;
    o.federation = *federation;
    o.rating = *rating;
    o.order = *order;
    o.ratingLine = *ratingLine;
    o.categoryLine = *categoryLine;
    o.clubLine = *clubLine;
    return o;
}

int Written(Session& s, const Path& path) {
    if (!path) return kExitRefused;
    s.out << path->string() << '\n';
    return kExitDone;
}

} // namespace

OptionSpec ReportExportOptions() {
    return {{"--affiliated-only", "--numbering", "--test"},
            {"--out", "--from", "--to", "--fide-block", "--sender", "--club", "--round", "--tables", "--image",
             "--federation", "--rating", "--rating-line", "--category-line", "--club-line", "--order"}};
}

int ExportFide(Session& s, const ParsedArgs& args) {
    const auto block = NumberOption(s, args, "--fide-block", 1);
    if (!block) return kExitUsage;
    if (*block < 1 || *block > 3) return Usage(s, "--fide-block " + std::to_string(*block));
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const auto span = SpanOptions(s, args);
    if (!span) return kExitUsage;
    const FideReportRequest request{*span, *block, s.ctx.config.FideFederation};
    return Written(s, WriteFideReport(s.ctx, s.t, request, OutOption(args)));
}

int ExportNational(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const auto span = SpanOptions(s, args);
    if (!span) return kExitUsage;
    const KeloIni& c = s.ctx.config;
    const auto sender = TextOption(s, args, "--sender", c.EnvoiMail.empty() ? c.FideEmail : c.EnvoiMail);
    const auto club = sender ? TextOption(s, args, "--club", s.t.hdr.Logo) : std::nullopt;
    if (!club) return kExitUsage;
    const NationalReportRequest request{*span, *sender, *club, args.Has("--affiliated-only")};
    return Written(s, WriteNationalReport(s.ctx, s.t, request, OutOption(args)));
}

int ExportJson(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    return Written(s, WriteJsonExport(s.ctx, s.t, OutOption(args)));
}

int ExportPgn(Session& s, const ParsedArgs& args) {
    PgnRequest request;
    if (args.Value("--round")) {
        request.round = NumberOption(s, args, "--round", 0);
        if (!request.round) return kExitUsage;
    }
    request.boards = args.Value("--tables").value_or("");
    if (!OpenFileArgument(s, args)) return kExitRefused;
    return Written(s, WritePgnExport(s.ctx, s.t, request, OutOption(args)));
}

int ExportCards(Session& s, const ParsedArgs& args) {
    const auto options = CardOptions(s, args);
    if (!options) return kExitUsage;
    if (!OpenFileArgument(s, args)) return kExitRefused;
    return Written(s, WriteNameCards(s.ctx, s.t, *options, OutOption(args)));
}

} // namespace kelo::cli
