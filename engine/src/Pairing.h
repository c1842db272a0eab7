#pragma once
// The pairing of one round by the Dutch system.

#include "RoundState.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace dutch {

struct Board {
    int white = 0;  // start numbers
    int black = 0;
};

struct RoundPairing {
    std::vector<Board> boards;  // board order
    int bye = 0;                // start number of the pairing-allocated bye, 0 when none
};

// A bracket whose matching would outgrow the time and memory of a laptop: the round is refused
// with this reason rather than paired by anything but the rules.
class PairingTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// nullopt when no pairing satisfies the absolute criteria; throws PairingTooLarge.
std::optional<RoundPairing> PairRound(const RoundState& state);

}  // namespace dutch
