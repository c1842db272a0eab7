#pragma once
// The direct encounter: the points a player made against the others tied with him,
// when every pair of them has met. Players are grouped once per standings run.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

// The player selection; null when no selection is active.
using PlayerFilter = std::function<bool(const JOUEUR&)>;

class EncounterGroups {
  public:
    // Reads every player's stored Points: build it only once they are final.
    EncounterGroups(const Tournament& t, const PlayerFilter& selected);

    // The player's points against his group, or -1 when the method does not apply.
    [[nodiscard]] int Value(const JOUEUR& p) const;

  private:
    struct Group {
        int category;
        int points;
        std::size_t begin, end; // range of members_
        bool applicable;
    };
    // A group as seen from one player: a grouped one, or an unselected player
    // who still compares himself with the selected players tied with him.
    struct Members {
        std::span<const std::size_t> grouped;
        int id;            // group number of the grouped members, -1 for none
        std::size_t extra; // the unselected player's position, or kNone
        int points;
        [[nodiscard]] std::size_t size() const;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    [[nodiscard]] int CategoryKey(const JOUEUR& p) const;
    void BuildGroups();
    [[nodiscard]] Members GroupMembers(std::size_t id, std::size_t extra) const;
    [[nodiscard]] Members MembersFor(std::size_t position) const;
    [[nodiscard]] bool Contains(const Members& m, int ni) const;
    [[nodiscard]] bool Applicable(const Members& m) const;
    [[nodiscard]] int GamesWithin(const JOUEUR& member, const Members& m) const;
    [[nodiscard]] bool EveryoneMetTheOthers(const Members& m) const;
    [[nodiscard]] bool GamesComplete(const Members& m) const;
    [[nodiscard]] int PointsAgainst(const JOUEUR& p, const Members& m) const;
    template <typename Visit> void ForEachMember(const Members& m, Visit visit) const;

    const Tournament& t_;
    bool isDouble_;
    std::vector<std::size_t> members_; // grouped player positions, sorted by group
    std::vector<int> groupOf_;         // group number by list position, -1 when not selected
    std::vector<Group> groups_;        // sorted by (category, points)
};

} // namespace kelo
