#include "pairing/PairingView.h"

#include <algorithm>

#include "base/Context.h"
#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

std::string RoundDate(const Tournament& t, int round) {
    if (!t.hdr.Dates || round < 1 || static_cast<std::size_t>(round) > t.hdr.Dates->size()) return {};
    return (*t.hdr.Dates)[static_cast<std::size_t>(round - 1)];
}

} // namespace

int InitialRound(const Tournament& t) {
    for (int index = 0; index < t.RondesJouees; ++index)
        if (CountRoundGames(t, index).undecided > 0) return index + 1;
    return t.RondesJouees;
}

std::vector<std::string> RoundListLines(const Context& ctx, const Tournament& t) {
    std::vector<std::string> lines;
    const std::string round = ctx.Translate("_RONDE");
    for (int r = 1; r <= t.RondesJouees; ++r)
        lines.push_back(Format("%s %02d : %s", round.c_str(), r, RoundDate(t, r).c_str()));
    lines.push_back(ctx.Translate("_TOUTES_LES_RONDES"));
    return lines;
}

std::string PairingViewCaption(const Context& ctx, const Tournament& t) {
    return ctx.Translate("_PAIRING_DATE") + ": " + RoundDate(t, t.RondesJouees);
}

// The legend runs on for as many numbered lines as the language file has.
std::string PairingLegend(const Context& ctx) {
    std::string legend =
        ctx.Translate("_STATIC01_WIN_NULL_LOST") + "\r\n" + ctx.Translate("_STATIC01_WIN_NULL_LOST_FF");
    for (int line = 1; line <= 99; ++line) {
        const std::string key = Format("_STATIC01_LIGNE%02d", line);
        if (!ctx.translator.texts().Has(key)) break;
        legend += "\r\n" + ctx.Translate(key);
    }
    return legend;
}

PairingView::PairingView(Context& ctx, Tournament& t)
    : ctx_(ctx), t_(t), round_(InitialRound(t)), showRating_((t.hdr.EloOuPays & 1) != 0),
      showRank_((t.hdr.EloOuPays & 2) != 0), showCountry_((t.hdr.EloOuPays & 4) != 0),
      swapOffered_(t.ApparSecours != 0) {
    SetSwapMode(swapOffered_);
    Refresh();
}

void PairingView::ShowRound(int round) {
    round_ = round;
    selected_ = 0;
    SwapAbort();
    Refresh();
}

void PairingView::Refresh() {
    rows_ = PairingRows(ctx_, t_, round_);
    selected_ = std::min(selected_, rows_.empty() ? 0 : rows_.size() - 1);
}

void PairingView::Select(std::size_t row) {
    if (row < rows_.size()) selected_ = row;
}

void PairingView::MoveSelection(int step) {
    if (rows_.empty()) return;
    const auto last = static_cast<long>(rows_.size()) - 1;
    selected_ = static_cast<std::size_t>(std::clamp(static_cast<long>(selected_) + step, 0L, last));
}

ViewStatus PairingView::PressKey(char key) {
    const std::optional<int> code = ResultOfKey(key);
    return code ? EnterResult(*code) : ViewStatus::Ignored;
}

ViewStatus PairingView::EnterResult(int whiteCode) {
    if (swapMode_ || rows_.empty()) return ViewStatus::Ignored;
    const ViewStatus status = SetResult(t_, round_, rows_[selected_], whiteCode);
    if (status != ViewStatus::Done) return status;
    Refresh();
    MoveSelection(1);
    return status;
}

// The rank column is where swap numbers are read, so swap mode shows it for as long as it lasts.
void PairingView::SetSwapMode(bool on) {
    if (on == swapMode_) return;
    swapMode_ = on;
    if (on && !showRank_) {
        showRank_ = true;
        rankShownForSwap_ = true;
    } else if (!on) {
        if (rankShownForSwap_) showRank_ = false;
        rankShownForSwap_ = false;
        SwapAbort();
    }
}

std::optional<int> PairingView::SwapNumber(int box) const {
    if (box < 0 || box > 1 || !swap_[static_cast<std::size_t>(box)]) return std::nullopt;
    return swap_[static_cast<std::size_t>(box)]->ranking;
}

ViewStatus PairingView::EnterSwapNumber(int box, int ranking) {
    if (!swapMode_ || box < 0 || box > 1) return ViewStatus::Ignored;
    std::optional<SwapChoice>& choice = swap_[static_cast<std::size_t>(box)];
    choice.reset();
    const ViewStatus status = CheckSwapNumber(ctx_, t_, round_, ranking);
    if (status == ViewStatus::Done) choice = SwapChoice{ranking, PlayerOfRanking(t_, round_, ranking)->Ni};
    return status;
}

ViewStatus PairingView::RightClick(std::size_t row, Side side) {
    if (!swapMode_ || row >= rows_.size()) return ViewStatus::Ignored;
    const RowPlayer& player = side == Side::White ? rows_[row].white : rows_[row].black;
    if (player.Ni == 0) return ViewStatus::Ignored;
    const bool second = byRightClicks_ && swap_[0].has_value();
    if (!second) {
        SwapAbort();
        byRightClicks_ = true;
    }
    const ViewStatus status = CheckSwapPlayer(ctx_, t_, round_, player.Ni);
    if (status != ViewStatus::Done) return status;
    swap_[second ? 1 : 0] = SwapChoice{player.Ranking, player.Ni};
    return second ? SwapOk() : status;
}

ViewStatus PairingView::SwapOk() {
    if (!swapMode_ || !swap_[0] || !swap_[1]) return ViewStatus::Ignored;
    return FinishSwap(SwapPlayers(ctx_, t_, round_, swap_[0]->ni, swap_[1]->ni));
}

// A swap made or refused empties the boxes and ends swap mode, unless the
// players were picked by right clicks: then the next pair may be picked at once.
ViewStatus PairingView::FinishSwap(ViewStatus status) {
    Refresh();
    if (status == ViewStatus::Ignored) return status;
    const bool keepMode = byRightClicks_;
    SwapAbort();
    if (status != ViewStatus::Declined && !keepMode) SetSwapMode(false);
    return status;
}

void PairingView::SwapAbort() {
    swap_ = {};
    byRightClicks_ = false;
}

void PairingView::Ok() { ComputeStandings(ctx_, t_, true); }

} // namespace kelo
