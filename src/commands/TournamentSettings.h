#pragma once
// The tournament settings: the six pages of the settings dialog as values (the
// window binds its controls to them), the pages' operations, and Ok, which
// checks every page and only then stores them all into the tournament.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "players/Categories.h"
#include "scoring/TieBreaks.h"

namespace kelo {

// Description, dates, rounds, type, rate, federation, tie-breaks.
struct TournoiPage {
    std::string tournoi, organisateur, logo, lieu, arbitre1, arbitre2;
    std::string dateDebut, dateFin; // dd/mm/yyyy
    int nbRondes = 0;
    int type = SWISS;
    int stdTournoi = 0; // 0 standard, 1 rapid, 2 blitz
    int cadence = 0;    // index in the time controls of the rate
    std::string cadenceAutre;
    int federation = 0;
    std::size_t preset = 0; // index in TieBreakPresets()
    TieBreakList departages{};
};

// Ratings, byes, order, 3-2-1 and American values, absences, forbidden pairs.
struct OptionsPage {
    int eloUsed = 0;
    int byeValue = 0;
    int apparOrder = 0;
    int firstTable = 1;
    // Quarter points; the window shows them as points.
    int sw321Win = 0, sw321Nul = 0, sw321Los = 0, sw321Bye = 0, sw321Pre = 0;
    bool sw321PreBye = false;
    int eloEqual = 1;
    int amerPresence = 0;
    bool plusieursRencontres = false;
    bool eloR1 = true;
    // AbsValue: the half-point box is checked at 1; unchecking it writes 0.
    std::uint8_t absValue = 2;
    std::uint8_t absNbFois = 0;
    std::uint8_t absJusque = 0;
    bool forbiddenPairs = false; // the forbidden-pairs box
    int exclusionMode = 0;       // Exclusions 0-4 of the radio buttons
    std::string exclGroups;      // club numbers or country codes
    std::string exclPlayers;     // player numbers
};

struct FidePage {
    bool homolog = false;
    std::string arbitre1, arbitre2; // FIDE ids
    std::string email;
    std::string remarques;
    std::array<FideRegistration, kFideRegistrations> ids{};
};

class TournamentSettings {
  public:
    // The pages of a tournament's header; the e-mail and the user's own
    // tie-break lists come from the configuration.
    TournamentSettings(const Context& ctx, const TournamentHeader& h);
    // The pages of a new tournament: the header reset (what a new tournament
    // keeps comes from kept) with the Swiss tie-breaks.
    static TournamentSettings ForNewTournament(const Context& ctx, const TournamentHeader& kept);

    TournoiPage tournoi;
    OptionsPage options;
    std::vector<std::string> dates; // the dates page, one per round
    CategoriesForm categories;
    std::array<ExtraPointBracket, kExtraPointBrackets> brackets{}; // points in quarter points
    FidePage fide;

    // ---- The first page ----

    // "Copy from another tournament": the pages take the settings of a chosen
    // file (as New As takes them); the name typed so far is kept. False when
    // nothing was taken.
    bool InitFrom(Context& ctx);
    // The logo edit: at most 10 letters or digits, else told and not taken.
    bool SetLogo(Context& ctx, std::string_view typed);
    // The type combo: the family's default tie-breaks and preset; a round robin
    // takes its number of rounds from the registered players.
    void ChooseType(Tournament& t, int type);
    [[nodiscard]] bool PresetOffered(std::size_t preset) const;
    // False when the preset is not offered to the type's family.
    bool ChoosePreset(std::size_t preset);
    // The tie-break combos can be changed with the user's own list only.
    [[nodiscard]] bool TieBreaksEditable() const;
    bool SetTieBreak(std::size_t slot, int code);
    // The time controls of the rate ("_STD_CADENCE_%02d" ... while the language has them).
    [[nodiscard]] std::vector<std::string> CadenceChoices(const Context& ctx) const;
    // The rate's radio buttons: a time control beyond the new rate's list goes back to its first.
    void ChooseRate(const Context& ctx, int stdTournoi);

    // ---- The options page ----

    [[nodiscard]] bool ApparOrderEnabled() const;
    [[nodiscard]] std::vector<const char*> ApparOrderLabelKeys() const;
    [[nodiscard]] bool AbsenceHalfPoint() const { return options.absValue == 1; }
    void SetAbsenceHalfPoint(bool checked);
    // Leaving the edits of the absence limits: a value not below the number of
    // rounds is told and not taken.
    bool OnKillFocusAbsNbFois(Context& ctx, std::string_view typed);
    bool OnKillFocusAbsJusque(Context& ctx, std::string_view typed);

    // ---- The dates page ----

    // Rebuilds the list from the first and last day; false after a message.
    bool ComputeDates(Context& ctx, Tournament& t);
    // A date typed day/month/year within the tournament's days: replaces the
    // date of the chosen row, else is appended. False after a message.
    bool AddDate(Context& ctx, std::string_view typed, std::optional<std::size_t> row = std::nullopt);
    void DeleteDate(std::size_t row);
    void ClearDates() { dates.clear(); }
    // "R%02d"
    [[nodiscard]] static std::string DateRowLabel(std::size_t row);

    // ---- The extra-points page ----

    // The Assign button: the brackets go to the tournament and every player's
    // extra points follow them at once.
    void AssignExtraPoints(Tournament& t) const;
    // The remove-½-point button: every player's extra points of the created
    // rounds first..last lose half a point (never below 0). False for a range
    // that is not one of created rounds.
    static bool RemoveHalfPoint(Tournament& t, int first, int last);

    // ---- The FIDE page ----

    // Leaving an arbiter's field: the names of his FIDE ids, told when unknown.
    static std::string FideArbiterNames(Context& ctx, std::string_view ids);

    // ---- Ok ----

    // Runs every check in order, telling the first fault; then stores all the
    // pages: a new tournament is opened, a changed one gets its standings.
    bool Ok(Context& ctx, Tournament& t, bool isNew);

  private:
    // A round robin's number of rounds follows its registered players.
    void SetRobinRounds(Tournament& t);
    bool CheckAbsenceLimit(Context& ctx, std::string_view typed, const char* errorKey, const char* fieldKey);
    bool RoundsFitType(Context& ctx) const;
    bool DatesMatchRounds(Context& ctx, Tournament& t);
    bool ForbiddenPairsAllowed(Context& ctx) const;
    bool CheckFidePage(Context& ctx) const;
    void Store(Context& ctx, Tournament& t) const;
    void StoreTournoiPage(TournamentHeader& h) const;
    void StoreOptionsPage(TournamentHeader& h) const;
    void StoreFidePage(Context& ctx, TournamentHeader& h) const;

    PersonalTieBreaks personal_;
};

// The index of a preset in TieBreakPresets() by its label key; nullopt when unknown.
[[nodiscard]] std::optional<std::size_t> PresetIndex(std::string_view labelKey);
// A date typed day/month/year as dd/mm/yyyy; nullopt when it is no calendar date.
[[nodiscard]] std::optional<std::string> NormaliseDate(std::string_view typed);

} // namespace kelo
