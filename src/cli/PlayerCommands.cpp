// kelo-cli player ...: registration, status and database commands on players.

#include <charconv>
#include <ostream>

#include "commands/FileCommands.h"
#include "cli/Commands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "base/CsvPlayerBase.h"
#include "players/DatabaseUpdate.h"
#include "players/PlayerStatus.h"
#include "players/Registration.h"

namespace kelo::cli {
namespace {

int SavedIf(Session& s, CommandResult r) { return r == CommandResult::Done ? SaveTournamentAndExit(s) : kExitRefused; }

// The texts of the command line are UTF-8; the model holds code page 1252.
std::optional<std::string> Text(Session& s, const std::string& option, const std::string& value) {
    auto text = Utf8ToCp1252(value);
    if (!text) Usage(s, option + " " + value);
    return text;
}

// Reads the options of add and edit; false after a usage message.
bool ReadOptions(Session& s, const ParsedArgs& args, RegistrationOptions& o) {
    const auto number = [&](const char* option, std::optional<int>& target) {
        if (const auto v = args.Value(option)) {
            if (!(target = ParseInt(*v))) return Usage(s, std::string(option) + " " + *v), false;
        }
        return true;
    };
    const auto text = [&](const char* option, std::optional<std::string>& target) {
        if (const auto v = args.Value(option)) {
            if (!(target = Text(s, option, *v))) return false;
        }
        return true;
    };
    if (!number("--national-id", o.nationalId) || !number("--fide-id", o.fideId) || !number("--club-nr", o.clubNr) ||
        !text("--name", o.name) || !text("--elo", o.elo) || !text("--fide-elo", o.fideElo) ||
        !text("--country", o.country) || !text("--title", o.title) || !text("--category", o.category) ||
        !text("--absent-rounds", o.absentRounds) || !text("--extra-points", o.extraPoints))
        return false;
    if (const auto sex = args.Value("--sex")) {
        if (*sex != "M" && *sex != "F") return Usage(s, "--sex " + *sex), false;
        o.sexe = *sex == "F" ? 2 : 1;
    }
    if (const auto birth = args.Value("--birth")) {
        const auto digits = ParseInt(*birth);
        if (birth->size() != 8 || !digits) return Usage(s, "--birth " + *birth), false;
        o.birth = LocalDate{*digits / 10000, *digits / 100 % 100, *digits % 100};
    }
    if (const auto fee = args.Value("--fee")) {
        if (*fee == "paid") o.paye = PAYE_OUI;
        else if (*fee == "unpaid") o.paye = PAYE_NON;
        else if (*fee == "free") o.paye = PAYE_GRATUIT;
        else return Usage(s, "--fee " + *fee), false;
    }
    o.absent = args.Has("--absent");
    o.forfeit = args.Has("--forfeit");
    if (args.Has("--handy")) o.handy = true;
    return true;
}

int Register(Session& s, const ParsedArgs& args, RegistrationForm& form) {
    RegistrationOptions options;
    if (!ReadOptions(s, args, options)) return kExitUsage;
    if (!ApplyRegistrationOptions(s.ctx, s.t, form, options)) return kExitRefused;
    if (form.OnSave() != CommandResult::Done) return kExitRefused;
    const int status = SaveTournamentAndExit(s);
    if (status == kExitDone) s.out << form.Current().Ni << '\t' << Terminal(form.Current().Nom) << '\n';
    return status;
}

int Add(Session& s, const ParsedArgs& args) {
    if (args.positional.size() != 2) return Usage(s, "player add FILE");
    if (!AddPlayerAllowed(s.ctx, s.t)) return kExitRefused;
    RegistrationForm form(s.ctx, s.t);
    return Register(s, args, form);
}

int Edit(Session& s, const ParsedArgs& args) {
    const auto ni = args.positional.size() == 3 ? ParseInt(args.positional[2]) : std::nullopt;
    if (!ni) return Usage(s, "player edit FILE NI");
    auto form = RegistrationForm::Edit(s.ctx, s.t, *ni);
    if (!form) return kExitRefused;
    return Register(s, args, *form);
}

int Delete(Session& s, const ParsedArgs& args) {
    const auto ni = args.positional.size() == 3 ? ParseInt(args.positional[2]) : std::nullopt;
    if (!ni) return Usage(s, "player delete FILE NI");
    return SavedIf(s, JoueurDelete(s.ctx, s.t, *ni));
}

int Status(Session& s, const ParsedArgs& args) {
    const auto& p = args.positional;
    if (p.size() < 4) return Usage(s, "player status FILE NI... KIND");
    std::vector<int> selected;
    for (std::size_t i = 2; i + 1 < p.size(); ++i) {
        const auto ni = ParseInt(p[i]);
        if (!ni) return Usage(s, p[i]);
        selected.push_back(*ni);
    }
    const std::string& kind = p.back();
    if (kind == "absent") return SavedIf(s, SetPresent(s.ctx, s.t, selected, PresenceKind::Absent));
    if (kind == "forfeit") return SavedIf(s, SetPresent(s.ctx, s.t, selected, PresenceKind::Forfeit));
    if (kind == "paid") return SavedIf(s, SetPaye(s.ctx, s.t, selected, FeeKind::Paid));
    if (kind == "free") return SavedIf(s, SetPaye(s.ctx, s.t, selected, FeeKind::Free));
    return Usage(s, kind);
}

int All(Session& s, const ParsedArgs& args) {
    if (args.positional.size() != 3) return Usage(s, "player all FILE KIND");
    const std::string& kind = args.positional[2];
    if (kind == "absent") return SavedIf(s, SetAllPresent(s.ctx, s.t, ABSENT_ABSENT));
    if (kind == "present") return SavedIf(s, SetAllPresent(s.ctx, s.t, ABSENT_PRESENT));
    if (kind == "paid") return SavedIf(s, SetAllPaye(s.ctx, s.t, PAYE_OUI));
    if (kind == "unpaid") return SavedIf(s, SetAllPaye(s.ctx, s.t, PAYE_NON));
    return Usage(s, kind);
}

int Update(Session& s, const ParsedArgs& args) {
    if (args.positional.size() != 3) return Usage(s, "player update FILE aff|elo|club|nat|all");
    const std::string& kind = args.positional[2];
    const std::pair<const char*, DatabaseUpdate> kinds[] = {{"aff", DatabaseUpdate::Affiliation},
                                                            {"elo", DatabaseUpdate::NationalRating},
                                                            {"club", DatabaseUpdate::Club},
                                                            {"nat", DatabaseUpdate::Nationality},
                                                            {"all", DatabaseUpdate::All}};
    for (const auto& [name, what] : kinds)
        if (kind == name) return SavedIf(s, UpdateFromDatabase(s.ctx, s.t, what));
    return Usage(s, kind);
}

int Search(Session& s, const ParsedArgs& args) {
    const auto name = args.Value("--name");
    const auto club = args.Value("--club");
    if (args.positional.size() != 1 || name.has_value() == club.has_value())
        return Usage(s, "player search --name PREFIX | --club N");
    const auto typed = Text(s, name ? "--name" : "--club", name ? *name : *club);
    if (!typed) return kExitUsage;
    std::vector<std::string> hits;
    if (const auto csv = args.Value("--csv")) {
        CsvPlayerBase base;
        base.SetSource(*csv, s.ctx.config.CsvSep.empty() ? ';' : s.ctx.config.CsvSep[0]);
        hits = name ? base.SearchByName(*typed) : base.SearchByClub(*typed);
    } else {
        RatingDatabases& db = s.ctx.databases;
        if (name)
            db.sqliteReadJoueur(*typed);
        else
            db.sqliteReadClub(*typed, false);
        if (ShowSqliteError(s.ctx, db, name ? "sqliteReadJoueur()" : "sqliteReadClub()")) return kExitRefused;
        hits = db.Hits();
    }
    // The database pads names to their old width: the terminal gets the cells trimmed.
    for (const std::string& line : hits) {
        std::string_view rest = line;
        for (bool first = true;; first = false) {
            const auto tab = rest.find('\t');
            s.out << (first ? "" : "\t") << Terminal(TrimCopy(rest.substr(0, tab)));
            if (tab == std::string_view::npos) break;
            rest.remove_prefix(tab + 1);
        }
        s.out << '\n';
    }
    return kExitDone;
}

} // namespace

OptionSpec PlayerOptions() {
    OptionSpec spec;
    spec.flags = {"--absent", "--forfeit", "--handy"};
    spec.withValue = {"--name", "--national-id", "--fide-id", "--elo", "--fide-elo", "--sex", "--birth",
                      "--country", "--club-nr", "--title", "--category", "--absent-rounds", "--extra-points",
                      "--fee", "--club", "--csv"};
    return spec;
}

int RunPlayer(Session& s, const ParsedArgs& args) {
    const std::string& sub = args.positional.front();
    if (sub == "search") return Search(s, args);
    if (args.positional.size() < 2) return Usage(s, "player " + sub + " FILE");
    using Runner = int (*)(Session&, const ParsedArgs&);
    const std::pair<const char*, Runner> subs[] = {{"add", Add},       {"edit", Edit}, {"delete", Delete},
                                                   {"status", Status}, {"all", All},   {"update", Update}};
    for (const auto& [name, run] : subs) {
        if (sub != name) continue;
        if (!OpenFileForChange(s, args.positional[1])) return kExitRefused;
        return run(s, args);
    }
    return Usage(s, "player " + sub);
}

} // namespace kelo::cli
