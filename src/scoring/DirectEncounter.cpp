#include "scoring/DirectEncounter.h"

#include <algorithm>
#include <tuple>

#include "scoring/Points.h"

namespace kelo {

namespace {

// The largest tie compared; a bigger one is left to the other tie-breaks.
constexpr std::size_t kLargestGroup = 150;

} // namespace

EncounterGroups::EncounterGroups(const Tournament& t, const PlayerFilter& selected)
    : t_(t), isDouble_(IsDouble(t.hdr.Type)), groupOf_(t.joueurs.size(), -1) {
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        if (!selected || selected(t.joueurs[i])) members_.push_back(i);
    BuildGroups();
    for (std::size_t g = 0; g < groups_.size(); ++g)
        groups_[g].applicable = Applicable(GroupMembers(g, kNone));
}

int EncounterGroups::CategoryKey(const JOUEUR& p) const { return t_.hdr.CatSepares ? p.CatIndex : 0; }

// Sorts the grouped players by (category, points) and cuts the runs of equal keys.
void EncounterGroups::BuildGroups() {
    auto key = [this](std::size_t position) {
        const JOUEUR& p = t_.joueurs[position];
        return std::make_tuple(CategoryKey(p), p.Points);
    };
    std::stable_sort(members_.begin(), members_.end(),
                     [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t begin = 0; begin < members_.size();) {
        std::size_t end = begin + 1;
        while (end < members_.size() && key(members_[end]) == key(members_[begin]))
            ++end;
        const auto [category, points] = key(members_[begin]);
        const int id = static_cast<int>(groups_.size());
        groups_.push_back(Group{category, points, begin, end, false});
        for (std::size_t i = begin; i < end; ++i)
            groupOf_[members_[i]] = id;
        begin = end;
    }
}

std::size_t EncounterGroups::Members::size() const { return grouped.size() + (extra == kNone ? 0 : 1); }

EncounterGroups::Members EncounterGroups::GroupMembers(std::size_t id, std::size_t extra) const {
    const Group& g = groups_[id];
    return {std::span(members_).subspan(g.begin, g.end - g.begin), static_cast<int>(id), extra, g.points};
}

EncounterGroups::Members EncounterGroups::MembersFor(std::size_t position) const {
    if (const int id = groupOf_[position]; id >= 0) return GroupMembers(static_cast<std::size_t>(id), kNone);
    const JOUEUR& p = t_.joueurs[position];
    const auto key = std::make_tuple(CategoryKey(p), p.Points);
    const auto found = std::lower_bound(groups_.begin(), groups_.end(), key, [](const Group& g, const auto& k) {
        return std::make_tuple(g.category, g.points) < k;
    });
    if (found == groups_.end() || std::make_tuple(found->category, found->points) != key)
        return {{}, -1, position, p.Points};
    return GroupMembers(static_cast<std::size_t>(found - groups_.begin()), position);
}

bool EncounterGroups::Contains(const Members& m, int ni) const {
    if (ni < 1) return false;
    const auto position = t_.joueurs.PositionOfNi(ni);
    return position && (*position == m.extra || (m.id >= 0 && groupOf_[*position] == m.id));
}

template <typename Visit> void EncounterGroups::ForEachMember(const Members& m, Visit visit) const {
    for (std::size_t position : m.grouped)
        visit(t_.joueurs[position]);
    if (m.extra != kNone) visit(t_.joueurs[m.extra]);
}

bool EncounterGroups::Applicable(const Members& m) const {
    const std::size_t n = m.size();
    return n >= 2 && n <= kLargestGroup && EveryoneMetTheOthers(m) && GamesComplete(m);
}

// Games with a result against the other members, counted once per pairing of the schedule.
int EncounterGroups::GamesWithin(const JOUEUR& member, const Members& m) const {
    int games = 0;
    for (int i = 0; i < member.NbRound(); ++i) {
        if (IsNonGame(member, i)) continue;
        const RONDE& e = member.Rondes[static_cast<std::size_t>(i)];
        if (e.Result != RES_NONE && Contains(m, e.Advers)) ++games;
    }
    return isDouble_ ? games / 2 : games;
}

bool EncounterGroups::EveryoneMetTheOthers(const Members& m) const {
    const int others = static_cast<int>(m.size()) - 1;
    std::size_t complete = 0;
    ForEachMember(m, [&](const JOUEUR& member) {
        if (GamesWithin(member, m) == others) ++complete;
    });
    return complete == m.size();
}

// The members' pairings with selected players on the same points, played or not, make
// exactly one round robin (two in double-round types) and nothing more.
bool EncounterGroups::GamesComplete(const Members& m) const {
    int entries = 0;
    ForEachMember(m, [&](const JOUEUR& member) {
        for (int i = 0; i < member.NbRound(); ++i) {
            if (IsNonGame(member, i)) continue;
            const int advers = member.Rondes[static_cast<std::size_t>(i)].Advers;
            if (advers < 1) continue;
            const auto opponent = t_.joueurs.PositionOfNi(advers);
            if (opponent && t_.joueurs[*opponent].Points == m.points && groupOf_[*opponent] >= 0) ++entries;
        }
    });
    int games = entries / 2;
    if (isDouble_) games /= 2;
    const int n = static_cast<int>(m.size());
    return games == n * (n - 1) / 2;
}

int EncounterGroups::PointsAgainst(const JOUEUR& p, const Members& m) const {
    int points = 0;
    bool met = false;
    for (int i = 0; i < p.NbRound(); ++i) {
        if (IsNonGame(p, i)) continue;
        const RONDE& e = p.Rondes[static_cast<std::size_t>(i)];
        if (!Contains(m, e.Advers)) continue;
        points += BasePoints(t_.hdr, e.Result);
        met = true;
    }
    return met ? points : -1;
}

int EncounterGroups::Value(const JOUEUR& p) const {
    const auto position = t_.joueurs.PositionOfNi(p.Ni);
    if (!position) return -1;
    const Members m = MembersFor(*position);
    const bool applicable = m.extra == kNone ? groups_[static_cast<std::size_t>(m.id)].applicable : Applicable(m);
    return applicable ? PointsAgainst(p, m) : -1;
}

} // namespace kelo
