#pragma once
// The ordered player list (registration order, which is also the file order)
// with an index by player number, so that opponents are found without a scan.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Joueur.h"

namespace kelo {

class PlayerList {
public:
    using iterator = std::vector<JOUEUR>::iterator;
    using const_iterator = std::vector<JOUEUR>::const_iterator;

    void AddPlayer(JOUEUR record);
    void RemoveAllPlayers();
    // Removes the first record with this number; false when there is none.
    bool RemovePlayer(int ni);

    [[nodiscard]] std::size_t size() const { return players_.size(); }
    [[nodiscard]] bool empty() const { return players_.empty(); }
    [[nodiscard]] int NbJoueurs() const { return static_cast<int>(players_.size()); }

    // Records may be changed in place, but a record's Ni only through SetNi.
    iterator begin() { return players_.begin(); }
    iterator end() { return players_.end(); }
    [[nodiscard]] const_iterator begin() const { return players_.begin(); }
    [[nodiscard]] const_iterator end() const { return players_.end(); }
    JOUEUR& operator[](std::size_t i) { return players_[i]; }
    const JOUEUR& operator[](std::size_t i) const { return players_[i]; }

    // The node of the first record with this number, or null.
    [[nodiscard]] JOUEUR* FindNodeByNi(int ni);
    [[nodiscard]] const JOUEUR* FindNodeByNi(int ni) const;
    // A copy of the first record with this number, or the blank record.
    [[nodiscard]] JOUEUR FindByNi(int ni) const;
    [[nodiscard]] bool PlayerExists(int ni) const { return FindNodeByNi(ni) != nullptr; }
    // Where the first record with this number stands in the list (for per-run tables).
    [[nodiscard]] std::optional<std::size_t> PositionOfNi(int ni) const;
    [[nodiscard]] std::string NameOfNi(int ni) const;
    [[nodiscard]] JOUEUR FindByRanking(int rank) const;
    // Names are compared trimmed, byte for byte and case-sensitive.
    [[nodiscard]] JOUEUR FindByName(std::string_view name) const;
    [[nodiscard]] int CountTitled() const;
    [[nodiscard]] int MaxNi() const;

    // Writes a changed copy back over the first record with the same Ni.
    bool WriteBack(const JOUEUR& record);
    void SetNi(std::size_t index, int ni);
    // Reorders the list (for instance into the seeding order) keeping the index right.
    void Sort(const std::function<bool(const JOUEUR&, const JOUEUR&)>& before);

private:
    void Reindex();

    std::vector<JOUEUR> players_;
    std::unordered_map<int, std::size_t> byNi_; // first position of each Ni
};

} // namespace kelo
