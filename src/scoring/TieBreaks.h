#pragma once
// The fifteen tie-break methods, computed for one player inside a standings run.

#include <optional>
#include <span>
#include <vector>

#include "model/Tournament.h"
#include "scoring/DirectEncounter.h"

namespace kelo {

// What a standings run knows while it computes tie-breaks: the tournament with
// every player's Points, NbParties and Performance already stored, the last round
// with a result, and the player selection (the direct encounter honours it).
// The run reads the tournament through a reference: it must not outlive it.
class TieBreakRun {
  public:
    using Selected = PlayerFilter;
    // selected: null when no selection is active.
    TieBreakRun(const Tournament& t, int lastRound, Selected selected = nullptr);

    // The value of the method in Departages[slot] for the player; 0 when no round counts.
    [[nodiscard]] int TieBreakValue(const JOUEUR& p, int slot) const;
    // The value of one method for the player; 0 for an unknown code.
    [[nodiscard]] int MethodValue(const JOUEUR& p, int code) const;

    // The rating performance (stored in Performance before the tie-breaks run).
    [[nodiscard]] int Performance(const JOUEUR& p) const;
    // An opponent's score with his unplayed rounds counted as draws.
    [[nodiscard]] int AdjustedScore(const JOUEUR& opponent) const;
    // Average rating of the opponents (cut: the lowest removed when every round was complete).
    [[nodiscard]] int AverageOpponentRating(const JOUEUR& p, bool cut) const;

  private:
    // Calls visit(result, opponent value) for every considered round.
    template <typename Visit> void ForEachOpponentValue(const JOUEUR& p, Visit visit) const;
    [[nodiscard]] int OpponentAdjustedScore(int ni) const;
    [[nodiscard]] int Buchholz(const JOUEUR& p, int code) const;
    [[nodiscard]] int SonnebornBerger(const JOUEUR& p) const;
    [[nodiscard]] int Koya(const JOUEUR& p) const;
    [[nodiscard]] int DirectEncounter(const JOUEUR& p) const;

    const Tournament& t_;
    int k_;
    Selected selected_;
    std::vector<int> adjusted_; // AdjustedScore by list position, computed once per run
    // Built at the first direct encounter asked for, when every player's Points is final.
    mutable std::optional<EncounterGroups> encounters_;
};

// The rating difference of the FIDE conversion table for a score of (100 - k) %,
// k = 0..50 (outside that range, the nearest end of the table).
[[nodiscard]] int RatingDifferenceForPercentage(int k);

// Tie-break presets of the settings page.
struct TieBreakPreset {
    const char* labelKey;
    bool forSwiss;                     // offered to Swiss and American tournaments
    bool forRobin;                     // offered to round robins
    std::optional<TieBreakList> codes; // none: the user's own list
};
[[nodiscard]] std::span<const TieBreakPreset> TieBreakPresets();

// The user's remembered lists (from the configuration), by family.
struct PersonalTieBreaks {
    TieBreakList swiss;
    TieBreakList robin;
};
// Fills Departages from the preset. The user's own list is taken from the family's
// remembered list only while the first slot is still empty; a list already chosen stays.
void ApplyTieBreakPreset(TournamentHeader& h, const TieBreakPreset& preset, const PersonalTieBreaks& personal);

} // namespace kelo
