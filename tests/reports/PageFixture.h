#pragma once
// A data folder with the English texts, and the pages and listings of a tournament written there.

#include <fstream>
#include <string>

#include "commands/MainListTable.h"
#include "reports/HtmlPages.h"
#include "reports/TextListings.h"
#include "scoring/Standings.h"
#include "support/TestHome.h"

namespace kelo::test {

struct PageFixture {
    PageFixture() {
        std::ifstream texts(std::string(KELO_SOURCE_DATA_DIR) + "/Languages/Kelo.Lang.en.ini");
        home.ctx->translator.texts().Load(texts);
        home.ctx->config.LanguageKELO = "en";
        home.ctx->http.LogosDirKELO = "https://example.org/Logos/";
        home.ctx->http.FlagsDirKELO = "https://example.org/Flags/";
        home.ctx->http.SigleDirNATA = "https://example.org/Clubs/";
    }

    Context& ctx() { return *home.ctx; }
    std::string Tr(const char* key) { return home.ctx->Translate(key); }

    std::string Page(Tournament& t, PageKind kind, HtmlSections sections = {}, int round = 0) {
        ComputeStandings(ctx(), t, true);
        PageRequest request{sections, false, round, MainListProvider(ctx(), t, PublishedColumns(t.hdr), 2), &images};
        return WritePage(ctx(), t, kind, request);
    }
    std::string CompletePage(Tournament& t, std::initializer_list<HtmlCheck> checks) {
        HtmlSections sections;
        for (const HtmlCheck c : checks)
            sections.checked[c] = true;
        return Page(t, PageKind::Complete, sections);
    }
    Listing MakeListing(Tournament& t, ListingKind kind, int round = 0) {
        ComputeStandings(ctx(), t, true);
        return kelo::MakeListing(ctx(), t, kind, MainListProvider(ctx(), t, PublishedColumns(t.hdr), 2), round);
    }

    TestHome home;
    int images = 0; // the program's image counter
};

} // namespace kelo::test
