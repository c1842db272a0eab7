// kelo-dutch: pairs the next round of a Swiss tournament by the FIDE Dutch system.
//   kelo-dutch INPUT -p [OUTPUT] [-l [LIST]]   pair the round after the last played one
//   kelo-dutch INPUT -c                         check every round the file records
//   --strict (with either, or alone)            first check every field's exact columns
// Exit codes: 0 paired (or all rounds agree), 1 no valid pairing, 3 invalid input or request,
// 5 file access, 10 the checker found a round that differs.

#include "Checker.h"
#include "Output.h"
#include "Pairing.h"
#include "RoundState.h"
#include "TrfColumns.h"
#include "TrfReader.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPaired = 0;
constexpr int kNoPairing = 1;
constexpr int kInvalid = 3;
constexpr int kFileAccess = 5;
constexpr int kRoundsDiffer = 10;
constexpr std::size_t kMaxInputBytes = 64u << 20;

struct Request {
    std::string input;
    bool pair = false, check = false, list = false, strict = false;
    std::string output, listPath;
};

int Usage(const std::string& why) {
    std::cerr << "kelo-dutch: " << why << "\n"
              << "usage: kelo-dutch INPUT -p [OUTPUT] [-l [LIST]] [--strict]\n"
              << "       kelo-dutch INPUT -c [--strict]\n"
              << "       kelo-dutch INPUT --strict\n";
    return kInvalid;
}

std::optional<Request> Parse(const std::vector<std::string>& args, std::string& why) {
    Request r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool valueFollows = i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-';
        if (a == "-p") {
            r.pair = true;
            if (valueFollows) r.output = args[++i];
        } else if (a == "-l") {
            r.list = true;
            if (valueFollows) r.listPath = args[++i];
        } else if (a == "-c") {
            r.check = true;
        } else if (a == "--strict") {
            r.strict = true;
        } else if (!a.empty() && a[0] != '-' && r.input.empty()) {
            r.input = a;
        } else {
            why = "unexpected argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (r.input.empty()) why = "no input file";
    else if (r.pair && r.check) why = "give either -p or -c";
    else if (!r.pair && !r.check && !r.strict) why = "give -p, -c or --strict";
    else if (r.list && !r.pair) why = "-l goes with -p";
    if (!why.empty()) return std::nullopt;
    return r;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A bare file name goes beside the input file.
std::string BesideInput(const std::string& input, const std::string& name) {
    return name.find('/') == std::string::npos ? FolderOf(input) + name : name;
}

std::string DefaultListPath(const std::string& input) {
    auto slash = input.find_last_of('/');
    auto dot = input.find_last_of('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? input.substr(0, dot) : input) + ".list";
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return !in.bad() && bytes.size() <= kMaxInputBytes;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

int Pair(const Request& r, const dutch::Tournament& t) {
    if (!t.roundsStated) {
        std::cerr << "kelo-dutch: " << r.input
                  << ": XXR missing: the number of rounds is needed to pair\n";
        return kInvalid;
    }
    int round = dutch::RoundToPair(t);
    if (round > t.totalRounds) {
        std::cerr << "kelo-dutch: " << r.input << ": all " << t.totalRounds
                  << " rounds are paired already\n";
        return kInvalid;
    }
    dutch::RoundState state = dutch::BuildRoundState(t, round, true, t.absent);
    std::optional<dutch::RoundPairing> pairing;
    try {
        pairing = dutch::PairRound(state);
    } catch (const dutch::PairingTooLarge& tooLarge) {
        std::cerr << "kelo-dutch: " << r.input << ": round " << round << ": " << tooLarge.what()
                  << "\n";
        return kInvalid;
    }
    if (!pairing) {
        std::cerr << "kelo-dutch: no pairing of round " << round
                  << " satisfies the absolute criteria\n";
        return kNoPairing;
    }
    std::string pairs = dutch::PairsText(*pairing);
    if (r.output.empty()) {
        std::cout << pairs;
    } else if (std::string path = BesideInput(r.input, r.output); !WriteFile(path, pairs)) {
        std::cerr << "kelo-dutch: cannot write " << path << "\n";
        return kFileAccess;
    }
    if (r.list) {
        std::string path = r.listPath.empty() ? DefaultListPath(r.input)
                                              : BesideInput(r.input, r.listPath);
        if (!WriteFile(path, dutch::CheckListText(state, *pairing))) {
            std::cerr << "kelo-dutch: cannot write " << path << "\n";
            return kFileAccess;
        }
    }
    return kPaired;
}

int Check(const dutch::Tournament& t) {
    std::vector<dutch::RoundCheck> checks;
    try {
        checks = dutch::CheckTournament(t);
    } catch (const dutch::PairingTooLarge& tooLarge) {
        std::cerr << "kelo-dutch: " << tooLarge.what() << "\n";
        return kInvalid;
    }
    std::cout << dutch::CheckReport(checks);
    for (const dutch::RoundCheck& c : checks)
        if (!c.agrees) return kRoundsDiffer;
    return kPaired;
}

int Invalid(const std::string& input, const dutch::TrfError& error, const char* mode) {
    std::cerr << "kelo-dutch: " << input << ":" << error.line << ":" << error.column << ": "
              << error.message << mode << "\n";
    return kInvalid;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string why;
    std::optional<Request> request = Parse(args, why);
    if (!request) return Usage(why);
    std::string bytes;
    if (!ReadFile(request->input, bytes)) {
        std::cerr << "kelo-dutch: cannot read " << request->input << "\n";
        return kFileAccess;
    }
    if (request->strict) {
        if (const auto error = dutch::CheckTrfColumns(bytes))
            return Invalid(request->input, *error, " (--strict)");
    }
    auto read = dutch::ReadTrf(bytes);
    if (const auto* error = std::get_if<dutch::TrfError>(&read))
        return Invalid(request->input, *error, "");
    const auto& tournament = std::get<dutch::Tournament>(read);
    if (request->pair) return Pair(*request, tournament);
    return request->check ? Check(tournament) : kPaired;
}
