#include "model/PlayerList.h"

#include <algorithm>

#include "model/TextUtil.h"

namespace kelo {

JOUEUR BlankPlayer() {
    JOUEUR blank;
    blank.Classement = -1;
    blank.Ni = -1;
    blank.Affilie = 0;
    blank.Absent = 0;
    return blank;
}

void PlayerList::AddPlayer(JOUEUR record) {
    byNi_.try_emplace(record.Ni, players_.size());
    players_.push_back(std::move(record));
}

void PlayerList::RemoveAllPlayers() {
    players_.clear();
    byNi_.clear();
}

bool PlayerList::RemovePlayer(int ni) {
    auto found = byNi_.find(ni);
    if (found == byNi_.end()) return false;
    players_.erase(players_.begin() + static_cast<std::ptrdiff_t>(found->second));
    Reindex();
    return true;
}

JOUEUR* PlayerList::FindNodeByNi(int ni) {
    auto found = byNi_.find(ni);
    return found == byNi_.end() ? nullptr : &players_[found->second];
}

const JOUEUR* PlayerList::FindNodeByNi(int ni) const {
    auto found = byNi_.find(ni);
    return found == byNi_.end() ? nullptr : &players_[found->second];
}

std::optional<std::size_t> PlayerList::PositionOfNi(int ni) const {
    auto found = byNi_.find(ni);
    return found == byNi_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

JOUEUR PlayerList::FindByNi(int ni) const {
    const JOUEUR* node = FindNodeByNi(ni);
    return node ? *node : BlankPlayer();
}

std::string PlayerList::NameOfNi(int ni) const {
    const JOUEUR* node = FindNodeByNi(ni);
    return node ? node->Nom : std::string();
}

JOUEUR PlayerList::FindByRanking(int rank) const {
    auto found = std::find_if(begin(), end(), [rank](const JOUEUR& j) { return j.Ranking == rank; });
    return found == end() ? BlankPlayer() : *found;
}

JOUEUR PlayerList::FindByName(std::string_view name) const {
    const std::string_view wanted = Trim(name);
    if (wanted.empty()) return BlankPlayer();
    auto found = std::find_if(begin(), end(), [wanted](const JOUEUR& j) { return Trim(j.Nom) == wanted; });
    return found == end() ? BlankPlayer() : *found;
}

int PlayerList::CountTitled() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const JOUEUR& j) { return j.Titre > 0; }));
}

int PlayerList::MaxNi() const {
    int highest = 0;
    for (const JOUEUR& j : players_) highest = std::max(highest, j.Ni);
    return highest;
}

bool PlayerList::WriteBack(const JOUEUR& record) {
    JOUEUR* node = FindNodeByNi(record.Ni);
    if (!node) return false;
    *node = record;
    return true;
}

void PlayerList::SetNi(std::size_t index, int ni) {
    players_.at(index).Ni = ni;
    Reindex();
}

void PlayerList::Sort(const std::function<bool(const JOUEUR&, const JOUEUR&)>& before) {
    std::stable_sort(players_.begin(), players_.end(), before);
    Reindex();
}

void PlayerList::Reindex() {
    byNi_.clear();
    for (std::size_t i = 0; i < players_.size(); ++i) byNi_.try_emplace(players_[i].Ni, i);
}

} // namespace kelo
