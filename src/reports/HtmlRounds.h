#pragma once
// Pairings and results of the rounds, one block per round.

#include "reports/HtmlWriter.h"

namespace kelo {

// The rounds of the complete page, as its section checks choose them.
void WriteRoundsSection(HtmlWriter& w);
// Rounds 1..LastRound(), every round with pairings ("%s_RRD.html").
void WriteAllRounds(HtmlWriter& w);
// The round LastRound() alone, in table order ("%s_PTA.html").
void WritePairingsByTable(HtmlWriter& w);

} // namespace kelo
