// The reference corpora: tournaments paired by an established engine that implements the same
// rules. Every case must give the same pairs, colours and bye.

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <iostream>

namespace dutch::test {
namespace {

namespace fs = std::filesystem;

// Every case of a corpus: "tNNN_nP_rR/kKK.trf" (a round to pair) beside its ".pairs" (the
// reference's pairing; missing or empty when none exists), and the hand-made "examples".
void ExpectIdenticalPairings(const fs::path& corpus) {
    int total = 0, agree = 0;
    for (const auto& dir : fs::directory_iterator(corpus)) {
        if (!dir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(dir.path())) {
            if (file.path().extension() != ".trf" || file.path().stem() == "full") continue;
            fs::path pairsFile = file.path();
            pairsFile.replace_extension(".pairs");
            std::string expected = fs::exists(pairsFile) ? ReadText(pairsFile) : "";
            if (expected.empty()) expected = "no pairing";
            ++total;
            // The program itself, as a tournament program runs it: the pairs on standard output,
            // status 1 and a message when no pairing exists.
            ProcessResult r = RunCommand(std::string("'") + KELO_DUTCH_PATH + "' '" +
                                         file.path().string() + "' -p");
            std::string got = r.status == 0 ? r.out : r.status == 1 ? "no pairing" : r.out;
            if (got == expected)
                ++agree;
            else
                ADD_FAILURE() << dir.path().filename().string() << "/"
                              << file.path().stem().string() << " differs\nexpected:\n"
                              << expected << "got:\n" << got;
        }
    }
    std::cout << corpus.filename().string() << ": " << agree << " of " << total
              << " identical\n";
    EXPECT_GT(total, 0);
}

TEST(ReferenceCases, PairingsAgreeWithTheReference) {
    ExpectIdenticalPairings(KELO_DUTCH_REFERENCE_DIR);
}

// Cases where an earlier engine disagreed: the numbers of the last colour rule, where C9
// applies, and the downfloaters' fate in the next bracket.
TEST(ReferenceCases, SecondCorpusAgreesToo) {
    ExpectIdenticalPairings(KELO_DUTCH_REFERENCE_DIR "-2");
}

}  // namespace
}  // namespace dutch::test
