#pragma once
// The grids of results: the results table, the American crosstable, the
// round-robin crosstable and the Berger table of a round robin.

#include "reports/HtmlWriter.h"

namespace kelo {

void WriteResultsTable(HtmlWriter& w);
// breakBefore: other sections come before it on the page.
void WriteAmericanCrosstable(HtmlWriter& w, bool breakBefore);
void WriteRoundRobinCrosstable(HtmlWriter& w, bool breakBefore);
void WriteBergerTable(HtmlWriter& w, bool breakBefore);

} // namespace kelo
