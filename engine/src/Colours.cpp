#include "Colours.h"

#include <cstdlib>

namespace dutch {

bool RanksHigher(const Entrant& a, const Entrant& b) {
    return a.score != b.score ? a.score > b.score : a.tpn < b.tpn;
}

namespace {

// Alternate from the latest round in which the two had different colours, reading both
// histories back from their last played game.
Colour AlternateFromHistory(const Entrant& a, const Entrant& b) {
    auto ia = a.colours.rbegin(), ib = b.colours.rbegin();
    for (; ia != a.colours.rend() && ib != b.colours.rend(); ++ia, ++ib)
        if (*ia != *ib) return Opposite(*ia);
    return Colour::None;
}

}  // namespace

Colour AllocateColour(const Entrant& a, const Entrant& b, Colour initialColour) {
    if (a.preference != Colour::None && a.preference != b.preference) return a.preference;
    if (a.preference == Colour::None && b.preference != Colour::None) return Opposite(b.preference);
    if (a.preference != Colour::None) {
        if (a.strength != b.strength)
            return a.strength > b.strength ? a.preference : Opposite(b.preference);
        if (a.strength == Strength::Absolute && std::abs(a.colourDiff) != std::abs(b.colourDiff))
            return std::abs(a.colourDiff) > std::abs(b.colourDiff) ? a.preference
                                                                   : Opposite(b.preference);
        if (Colour c = AlternateFromHistory(a, b); c != Colour::None) return c;
    }
    const Entrant& higher = RanksHigher(a, b) ? a : b;
    Colour forHigher = higher.preference;
    if (forHigher == Colour::None)
        forHigher = higher.entryNumber % 2 == 1 ? initialColour : Opposite(initialColour);
    return &higher == &a ? forHigher : Opposite(forHigher);
}

namespace {

void CountFailures(const Entrant& e, Colour given, bool topscorerPair, ColourFailures& f) {
    if (topscorerPair) {
        int diff = e.colourDiff + (given == Colour::White ? 1 : -1);
        if (diff > 2 || diff < -2) ++f.beyondTwo;
        std::size_t n = e.colours.size();
        if (n >= 2 && e.colours[n - 1] == given && e.colours[n - 2] == given) ++f.thirdInRow;
    }
    if (e.preference != Colour::None && e.preference != given) {
        ++f.preference;
        if (e.strength >= Strength::Strong) ++f.strong;
    }
}

}  // namespace

ColourFailures FailuresOf(const Entrant& a, const Entrant& b, Colour colourOfA) {
    ColourFailures f;
    bool topscorerPair = a.topscorer || b.topscorer;
    CountFailures(a, colourOfA, topscorerPair, f);
    CountFailures(b, Opposite(colourOfA), topscorerPair, f);
    return f;
}

bool ColoursAllowMeeting(const Entrant& a, const Entrant& b) {
    if (a.topscorer || b.topscorer) return true;
    return !(a.strength == Strength::Absolute && b.strength == Strength::Absolute &&
             a.preference == b.preference);
}

}  // namespace dutch
