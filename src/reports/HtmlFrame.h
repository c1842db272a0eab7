#pragma once
// What every page shares: head, information table, link bar to the rounds,
// images with their fall-back to the server, footer.

#include <string>
#include <string_view>

#include "reports/HtmlWriter.h"

namespace kelo {

// "Kelo v6.34": the version text of pages and listings.
[[nodiscard]] std::string ProgramVersionText();
// "%Y/%m/%d %H:%M" of the context's clock.
[[nodiscard]] std::string PageTimestamp(const Context& ctx);

void WritePageHead(HtmlWriter& w);
void WriteBodyStart(HtmlWriter& w);
void WriteInfoTable(HtmlWriter& w);
void WriteLinkBar(HtmlWriter& w);
void WritePageFoot(HtmlWriter& w);
void WriteBodyEnd(HtmlWriter& w);

// imageTag is "<img ... id='%s' ...>" with one %s for the image's id; a local
// file that is missing is swapped for fallbackBase + alt + "." + extension.
void WriteImage(HtmlWriter& w, std::string_view imageTag, const std::string& fallbackBase, const char* extension);
// The flag of a country code: "<img src='Flags/XXX.gif' ...>" with its fall-back.
void WriteFlag(HtmlWriter& w, const std::string& country);

// Head, body, centred block and information table; the section follows, then CloseSinglePage.
void OpenSinglePage(HtmlWriter& w);
void CloseSinglePage(HtmlWriter& w);

} // namespace kelo
