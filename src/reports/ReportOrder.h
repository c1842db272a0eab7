#pragma once
// The players of a rating report in standings order (category after category when
// they are ranked apart), each with the number of his line. Opponents are named by
// that number, so every cell points at the line of the player it means, even when
// two players share a place or two categories number their places alike.

#include <unordered_map>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

class ReportOrder {
  public:
    // The places must be up to date (the standings have run).
    explicit ReportOrder(const Tournament& t);

    [[nodiscard]] const std::vector<const JOUEUR*>& Players() const { return players_; }
    // 1..n; 0 for a number that names no player of the report.
    [[nodiscard]] int LineOf(int ni) const;

  private:
    std::vector<const JOUEUR*> players_;
    std::unordered_map<int, int> lineOfNi_;
};

} // namespace kelo
