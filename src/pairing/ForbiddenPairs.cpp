#include "pairing/ForbiddenPairs.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/TextUtil.h"

namespace kelo {
namespace {

// The trimmed, non-empty pieces of a text cut at any of the separators.
std::vector<std::string_view> Items(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (const std::string_view item = Trim(text.substr(start, end - start)); !item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

// A whole item read as a number; nullopt for anything else ("17a", "x").
std::optional<int> WholeNumber(std::string_view item) {
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc{} || end != item.data() + item.size()) return std::nullopt;
    return value;
}

std::string ClubKey(int clubNr) { return Format("%03d", clubNr); }

// Players gathered by club or country, groups in order of their first member.
class GroupsByKey {
  public:
    GroupsByKey(const Tournament& t, std::span<const int> engineOrder, bool byCountry) {
        for (int ni : engineOrder) {
            const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
            if (!p) continue;
            std::string key = byCountry ? p->Pays : ClubKey(p->ClubNr);
            auto [it, added] = index_.try_emplace(key, groups_.size());
            if (added) groups_.push_back({std::move(key), {}});
            groups_[it->second].second.push_back(ni);
        }
    }

    // The members of one club or country; empty when nobody belongs to it.
    [[nodiscard]] std::vector<int> Members(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? std::vector<int>{} : groups_[it->second].second;
    }

    // Every club or country present; players without one are not a group.
    [[nodiscard]] std::vector<std::vector<int>> All(const std::string& noneKey) const {
        std::vector<std::vector<int>> all;
        for (const auto& [key, members] : groups_)
            if (key != noneKey) all.push_back(members);
        return all;
    }

  private:
    std::vector<std::pair<std::string, std::vector<int>>> groups_;
    std::unordered_map<std::string, std::size_t> index_;
};

std::vector<std::vector<int>> ListedPlayerGroups(const Tournament& t) {
    std::vector<std::vector<int>> groups;
    for (std::string_view text : Items(t.hdr.ExclValues, ":")) {
        std::vector<int> group;
        for (std::string_view item : Items(text, ",\r\n"))
            if (const auto ni = WholeNumber(item); ni && t.joueurs.PlayerExists(*ni)) group.push_back(*ni);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<std::vector<int>> ListedKeyGroups(const Tournament& t, const GroupsByKey& byKey, bool byCountry) {
    std::vector<std::vector<int>> groups;
    for (std::string_view item : Items(t.hdr.ExclValues, ":")) {
        if (byCountry) {
            groups.push_back(byKey.Members(std::string(item)));
        } else if (const auto club = WholeNumber(item)) {
            groups.push_back(byKey.Members(ClubKey(*club)));
        }
    }
    return groups;
}

} // namespace

std::vector<std::vector<int>> ForbiddenGroups(const Tournament& t, std::span<const int> engineOrder) {
    switch (t.hdr.Exclusions) {
    case EXCL_PLAYERS:
        return ListedPlayerGroups(t);
    case EXCL_CLUBS:
        return ListedKeyGroups(t, GroupsByKey(t, engineOrder, false), false);
    case EXCL_COUNTRIES:
        return ListedKeyGroups(t, GroupsByKey(t, engineOrder, true), true);
    case EXCL_ALL_CLUBS:
        return GroupsByKey(t, engineOrder, false).All(ClubKey(0));
    case EXCL_ALL_COUNTRIES:
        return GroupsByKey(t, engineOrder, true).All("");
    default:
        return {};
    }
}

bool CheckExclusionPlayers(Context& ctx, const Tournament& t) {
    if (t.hdr.Exclusions != EXCL_PLAYERS) return true;
    // The group separator is a separator too: "3,17:5,9" holds four numbers.
    for (std::string_view item : Items(t.hdr.ExclValues, "\r\n,:")) {
        if (const auto ni = WholeNumber(item); ni && t.joueurs.PlayerExists(*ni)) continue;
        const std::string text =
            Format("%.*s : %s", static_cast<int>(item.size()), item.data(), ctx.Translate("_JOUEUR_X_INCONNU").c_str());
        ctx.Tell("_JOUEUR_X_INCONNU", text, Icon::Warning, ctx.Translate("_JOUEUR"));
        return false;
    }
    return true;
}

std::vector<ExclusionRow> ExclusionDisplayRows(const Context& ctx, const Tournament& t) {
    std::vector<ExclusionRow> rows;
    if (t.hdr.Exclusions != EXCL_PLAYERS) return rows;
    const std::string unknown = ctx.Translate("_JOUEUR_INCONNU");
    int number = 0;
    for (std::string_view text : Items(t.hdr.ExclValues, ":")) {
        ++number;
        bool first = true;
        for (std::string_view item : Items(text, ",\r\n")) {
            const auto ni = WholeNumber(item).value_or(0);
            const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
            rows.push_back({first ? std::to_string(number) : std::string(),
                            Format("%3d - %s", ni, p ? p->Nom.c_str() : unknown.c_str())});
            first = false;
        }
        rows.push_back({"--", "--"});
    }
    return rows;
}

} // namespace kelo
