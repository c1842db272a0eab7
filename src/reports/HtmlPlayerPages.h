#pragma once
// The sections about players and games one by one: pairings in alphabetical
// order, player cards and the result sheets printed for the boards.

#include "reports/HtmlWriter.h"

namespace kelo {

// The round LastRound(), one line per player sorted by name.
void WritePairingsAlpha(HtmlWriter& w);
void WritePlayerCards(HtmlWriter& w);
// The sheets of the round LastRound(), nbFiches to a printed page (0 counts as 1).
void WriteResultSheets(HtmlWriter& w, unsigned nbFiches);
// Which sheet goes where: page k (from 0) holds sheets k, k + p, k + 2p, ... with p pages.
[[nodiscard]] std::vector<std::vector<std::size_t>> SheetPages(std::size_t sheets, unsigned perPage);

} // namespace kelo
