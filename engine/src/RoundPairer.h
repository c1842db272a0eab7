#pragma once
// The pairing of one round, bracket by bracket: the state of the pairer shared by its two
// halves, the bracket procedure (RoundPairer.cpp) and the weights of each matching
// (BracketWeights.cpp). Internal to the engine.

#include "Pairing.h"
#include "WeightedGraph.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dutch::detail {

// A bracket with at most this many players in it and below it is solved with the whole rest
// of the round in the graph; a larger one looks one bracket ahead and checks afterwards that
// the rest can still be paired.
constexpr std::size_t kWholeRestLimit = 160;
// The most players one matching takes: beyond, the weights of every pair (quadratic memory,
// the sparse solve notwithstanding) outgrow 2 GB.
constexpr int kLargestMatching = 4500;
// Bits spent on the order of generation in one solve; longer orders are settled in chunks.
constexpr unsigned kOrderBits = 96;
// A remainder this large is first solved without the exchange's finer fields, which slow the
// matching down; most need no exchange at all, and then those fields cannot differ.
constexpr std::size_t kCoarseFrom = 100;
// Which MDPs are paired, and which players an exchange moves, are first told apart by the
// players nearest the top (the S1/S2 border) only; a solve whose choice reaches further is
// solved again with every player told apart.
constexpr unsigned kSetWindow = 32;

// Where the pairer switches between its exact ways of solving; the tests move them to show
// that every way gives the same pairing.
struct Tuning {
    unsigned setWindow = kSetWindow;
    std::size_t wholeRestLimit = kWholeRestLimit;
    std::size_t coarseFrom = kCoarseFrom;
    bool settleByPaths = true;  // without it, the order is settled by solves only
    int sparseFrom = WeightedGraph::kSparseFrom;  // matchings first solved on a few edges
};

enum class Role : std::int8_t { Out, Mdp, Limbo, Resident, Next, Lower };

inline bool InBracket(Role r) { return r == Role::Mdp || r == Role::Limbo || r == Role::Resident; }

struct Stage {
    std::vector<int> mdps;          // bracket order
    std::vector<int> residents;     // bracket order
    bool phaseTwo = false;          // pairing the remainder
    std::vector<int> remainder;     // residents left after the MDP-pairing
    int pairsInRemainder = 0;       // size of the remainder's S1
    bool coarse = false;            // the exchange fields left out: no exchange is needed
    bool c9 = false;                // the bracket downfloats only the bye's assignee
    unsigned setWindow = kSetWindow;  // MDPs and exchanged players told apart
    bool s1Known = false;           // the exchange is settled: pairs join S1' to S2'
    std::vector<int> orderPositions;  // S1 players whose partners are ordered in this solve
};

class RoundPairer {
public:
    explicit RoundPairer(const RoundState& state, Tuning tuning = {});
    std::optional<RoundPairing> Run();

private:
    static constexpr int kBye = -2;

    std::size_t Index(int a, int b) const {
        return static_cast<std::size_t>(a) * static_cast<std::size_t>(n_) +
               static_cast<std::size_t>(b);
    }
    bool CanMeet(int a, int b) const { return compat_[Index(a, b)] != 0; }
    const Entrant& E(int i) const { return s_.entrants[static_cast<std::size_t>(i)]; }
    int Level(int i) const { return level_[static_cast<std::size_t>(i)]; }
    Role& RoleOf(int i) { return role_[static_cast<std::size_t>(i)]; }
    Role RoleOf(int i) const { return role_[static_cast<std::size_t>(i)]; }
    char& Fixed(int i) { return fixed_[static_cast<std::size_t>(i)]; }
    int Bsn(int i) const { return bsn_[static_cast<std::size_t>(i)]; }
    int Rbsn(int i) const { return rbsn_[static_cast<std::size_t>(i)]; }

    bool FindByeLevel();
    bool C9CouldChoose(const Stage& stage, const std::vector<int>& floaters) const;
    bool NextBracketAtBest(const std::vector<int>& floaters) const;
    bool NextBracketWitness(const std::vector<int>& floaters) const;
    bool NaturalIsPerfect(const Stage& stage, std::vector<std::pair<int, int>>& pairs,
                          std::vector<int>& floaters);
    bool PairBracket(const std::vector<int>& mdps, const std::vector<int>& residents,
                     const std::vector<int>& next, const std::vector<int>& rest,
                     std::vector<int>& floaters);
    bool SolveBracket(Stage& stage, bool wholeRest, std::vector<std::pair<int, int>>& pairs,
                      std::vector<int>& floaters);
    std::optional<std::vector<int>> SolveStage(const Stage& stage, bool wholeRest);
    bool BracketPair(int a, int b, const Stage& stage) const;
    bool InGraph(int a, int b, const Stage& stage, bool wholeRest) const;
    std::vector<int> InSolve(const Stage& stage, bool wholeRest) const;
    void AddBracketPair(WeightedGraph& g, int a, int b, const Stage& stage);
    bool MovedBeyondWindow(const Stage& stage, const std::vector<int>& mate) const;
    bool SettleOrder(Stage& stage, bool wholeRest, std::vector<int>& mate,
                     const std::vector<int>& positions, const std::vector<int>& candidates,
                     unsigned blockWidth, std::vector<std::pair<int, int>>& pairs);

    const RoundState& s_;
    int n_;
    Tuning tuning_;
    std::vector<char> compat_;
    std::vector<int> level_;
    std::vector<Role> role_;
    std::vector<char> fixed_;      // paired within the bracket being solved
    std::vector<int> bsn_;         // MDPs: index among the MDPs; residents: among the residents
    std::vector<int> rbsn_;        // index in the remainder
    std::vector<char> inS1_;       // S1 of the remainder once its exchange is settled
    std::vector<int> next_, rest_;
    std::vector<int> nextGroup_;   // the next scoregroup, even when the solve leaves it out
    int byeLevel_ = -1;            // score level of the bye, -1 when the round has none
    std::vector<std::pair<int, int>> committed_;
    // Of the last solve: false if in no best pairing; true if paired in every one; whether
    // those two describe every best pairing (no blossom duals); else what a best pairing must
    // also meet.
    std::function<bool(int, int)> mayPair_;
    std::function<bool(int)> mustPair_;
    bool vertexDualsOnly_ = false;
    std::function<bool(const std::vector<int>&)> blossomsFull_;  // of a pairing by player

    // Fields of the solve being built.
    struct Fields {
        int complete = -1, pab = -1, c6 = -1, c8 = -1, c9 = -1;
        std::map<int, int> c7, c8Scores, c19, c21;
        int c10 = -1, c11 = -1, c12 = -1, c13 = -1, c14 = -1, c15 = -1, c16 = -1, c17 = -1;
        int c18 = -1, c20 = -1;
        int mdpSet = -1, exchangeSize = -1, exchangeSum = -1, movedOut = -1, movedIn = -1;
        unsigned movedOutWidth = 0, movedInWidth = 0;
        std::map<int, int> order;  // S1 player -> field of its partner's rank
    } f_;
};

// The pairing with other switches, for the tests that they never change a pairing.
std::optional<RoundPairing> PairRoundTuned(const RoundState& state, const Tuning& tuning);

}  // namespace dutch::detail
