#include <algorithm>
#include <array>

#include "model/Format.h"
#include "pairing/PairingView.h"

namespace kelo {
namespace {

struct KeyResult {
    char key;
    int code;
};
constexpr std::array<KeyResult, 8> kKeys = {{
    {'0', RES_NONE},
    {'1', RES_WIN},
    {'2', RES_DRAW},
    {'3', RES_LOSS},
    {'4', RES_WIN_FF},
    {'5', RES_HALF_FF},
    {'6', RES_LOSS_FF},
    {'7', RES_DOUBLE_FF},
}};

// Every result the view can enter, as the command line spells it.
struct SpelledResult {
    std::string_view text;
    int code;
};
constexpr std::array<SpelledResult, 11> kSpellings = {{
    {"-", RES_NONE},
    {"1-0", RES_WIN},
    {"1/2", RES_DRAW},
    {"0-1", RES_LOSS},
    {"1-0ff", RES_WIN_FF},
    {"1/2ff", RES_HALF_FF},
    {"0-1ff", RES_LOSS_FF},
    {"0-0ff", RES_DOUBLE_FF},
    {"0-0", RES_ZERO_ZERO},
    {"1/2-0", RES_HALF_ZERO},
    {"0-1/2", RES_ZERO_HALF},
}};

bool IsEnteredResult(int code) {
    return std::any_of(kSpellings.begin(), kSpellings.end(), [code](const SpelledResult& s) { return s.code == code; });
}

void StoreResult(Tournament& t, int round, int ni, int code) {
    JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    if (p && p->HasRound(round - 1)) p->Rondes[static_cast<std::size_t>(round - 1)].Result = code;
}

} // namespace

std::optional<int> ResultOfKey(char key) {
    const auto* found = std::find_if(kKeys.begin(), kKeys.end(), [key](const KeyResult& k) { return k.key == key; });
    if (found == kKeys.end()) return std::nullopt;
    return found->code;
}

std::optional<int> ParseResultArgument(std::string_view text) {
    const auto* found =
        std::find_if(kSpellings.begin(), kSpellings.end(), [text](const SpelledResult& s) { return s.text == text; });
    if (found == kSpellings.end()) return std::nullopt;
    return found->code;
}

// The row's result text is written, then read back from each side, so that the
// two entries always hold mirrored codes.
ViewStatus SetResult(Tournament& t, int round, const PairingRow& row, int whiteCode) {
    if (!row.IsGame() || !IsEnteredResult(whiteCode)) return ViewStatus::Ignored;
    t.Modifie = MODIFIE_USER;
    const std::string text = ResultText(whiteCode);
    StoreResult(t, round, row.white.Ni, ParseResult(text, ResultSide::White));
    StoreResult(t, round, row.black.Ni, ParseResult(text, ResultSide::Black));
    return ViewStatus::Done;
}

ViewStatus SetResultOfTable(const Context& ctx, Tournament& t, int round, int table, int whiteCode) {
    const std::vector<PairingRow> rows = PairingRows(ctx, t, round);
    const auto row = RowOfTable(rows, table);
    return row ? SetResult(t, round, rows[*row], whiteCode) : ViewStatus::Ignored;
}

ViewStatus SetResultOfPlayer(const Context& ctx, Tournament& t, int round, int ni, int whiteCode) {
    const std::vector<PairingRow> rows = PairingRows(ctx, t, round);
    const auto row = RowOfPlayer(rows, ni);
    return row ? SetResult(t, round, rows[*row], whiteCode) : ViewStatus::Ignored;
}

} // namespace kelo
