// A stand-in for the Swiss engine in tests. It speaks the engine protocol,
// "fake_engine INPUT -p OUTPUT [-l]", and is steered by the environment:
//
//   KELO_FAKE_ENGINE_MODE=silent  prints a line and exits with status 3 (its input refused),
//                                 writing nothing;
//   KELO_FAKE_ENGINE_MODE=fail    the same with status 2;
//   KELO_FAKE_ENGINE_ANSWER=path  OUTPUT becomes a copy of that file;
//   KELO_FAKE_ENGINE_LIST=path    the check-list becomes a copy of that file;
//   KELO_FAKE_ENGINE_ARGS=path    its arguments are appended there, one a line.
//
// Without a prepared answer it pairs the players of INPUT who are not listed on
// an XXZ line by score (then start number), never twice the same two players
// when that can be avoided, the bye going to the lowest player who had none,
// and writes a check-list with the floats of the new pairing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Player {
    int start = 0;
    int tenths = 0; // points x 10
    std::vector<int> opponents;
    int colourBalance = 0; // whites minus blacks
    bool hadBye = false;
    bool absent = false;
    std::string virtualPoints; // the last value of its XXA line, if any
};

using Pair = std::pair<int, int>; // white, black; black 0 for the bye

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

int Number(const std::string& line, std::size_t from, std::size_t length) {
    return from < line.size() ? std::atoi(line.substr(from, length).c_str()) : 0;
}

Player& At(std::vector<Player>& players, int start) {
    if (static_cast<std::size_t>(start) >= players.size()) players.resize(static_cast<std::size_t>(start) + 1);
    players[static_cast<std::size_t>(start)].start = start;
    return players[static_cast<std::size_t>(start)];
}

// The player line: start number in columns 5-8, points in 81-84, a 10-column block per round from 92.
void ReadPlayer(std::vector<Player>& players, const std::string& line) {
    Player& p = At(players, Number(line, 4, 4));
    if (line.size() > 80) p.tenths = static_cast<int>(std::lround(std::atof(line.substr(80, 4).c_str()) * 10));
    for (std::size_t block = 91; block + 8 <= line.size(); block += 10) {
        const int opponent = Number(line, block, 4);
        const char colour = line[block + 5];
        if (opponent > 0) {
            p.opponents.push_back(opponent);
            p.colourBalance += colour == 'w' ? 1 : colour == 'b' ? -1 : 0;
        } else if (line[block + 7] == 'U') {
            p.hadBye = true;
        }
    }
}

std::vector<Player> ReadInput(const std::string& path) {
    std::vector<Player> players(1);
    std::istringstream in(ReadAll(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line.size() > 3 ? line.substr(4) : "");
        if (line.rfind("001 ", 0) == 0) {
            ReadPlayer(players, line);
        } else if (line.rfind("XXZ", 0) == 0) {
            for (int start = 0; fields >> start;) At(players, start).absent = true;
        } else if (line.rfind("XXA", 0) == 0) {
            int start = 0;
            std::string value;
            fields >> start;
            Player& p = At(players, start);
            while (fields >> value) p.virtualPoints = value;
        }
    }
    return players;
}

bool Met(const Player& a, int b) { return std::find(a.opponents.begin(), a.opponents.end(), b) != a.opponents.end(); }

// Depth-first: the first free player takes the first free opponent he has not met.
bool PairAll(const std::vector<Player>& players, const std::vector<int>& order, std::vector<bool>& used,
             std::vector<Pair>& pairs, long& budget) {
    const auto first = std::find(used.begin(), used.end(), false);
    if (first == used.end()) return true;
    const auto i = static_cast<std::size_t>(first - used.begin());
    used[i] = true;
    for (std::size_t j = i + 1; j < order.size() && --budget > 0; ++j) {
        if (used[j] || Met(players[static_cast<std::size_t>(order[i])], order[j])) continue;
        used[j] = true;
        pairs.emplace_back(order[i], order[j]);
        if (PairAll(players, order, used, pairs, budget)) return true;
        pairs.pop_back();
        used[j] = false;
    }
    used[i] = false;
    return false;
}

std::vector<Pair> PairInOrder(const std::vector<int>& order) {
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i + 1 < order.size(); i += 2) pairs.emplace_back(order[i], order[i + 1]);
    return pairs;
}

std::vector<Pair> PairRound(const std::vector<Player>& players) {
    std::vector<int> order;
    for (const Player& p : players)
        if (p.start > 0 && !p.absent) order.push_back(p.start);
    std::stable_sort(order.begin(), order.end(), [&players](int a, int b) {
        return players[static_cast<std::size_t>(a)].tenths > players[static_cast<std::size_t>(b)].tenths;
    });
    std::vector<int> byeCandidates{0};
    if (order.size() % 2 == 1) {
        byeCandidates.clear();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!players[static_cast<std::size_t>(*it)].hadBye) byeCandidates.push_back(*it);
        if (byeCandidates.empty()) byeCandidates.push_back(order.back());
    }
    for (const int bye : byeCandidates) {
        std::vector<int> rest;
        std::copy_if(order.begin(), order.end(), std::back_inserter(rest), [bye](int s) { return s != bye; });
        std::vector<bool> used(rest.size(), false);
        std::vector<Pair> pairs;
        long budget = 200000;
        if (!PairAll(players, rest, used, pairs, budget)) continue;
        if (bye != 0) pairs.emplace_back(bye, 0);
        return pairs;
    }
    const int bye = byeCandidates.front();
    std::vector<int> rest;
    std::copy_if(order.begin(), order.end(), std::back_inserter(rest), [bye](int s) { return s != bye; });
    std::vector<Pair> pairs = PairInOrder(rest);
    if (bye != 0) pairs.emplace_back(bye, 0);
    return pairs;
}

// The player who has had white less often takes it; the higher one on a tie.
Pair Coloured(const std::vector<Player>& players, Pair pair) {
    if (pair.second == 0) return pair;
    const int a = players[static_cast<std::size_t>(pair.first)].colourBalance;
    const int b = players[static_cast<std::size_t>(pair.second)].colourBalance;
    return b < a ? Pair{pair.second, pair.first} : pair;
}

std::string PairsText(const std::vector<Pair>& pairs) {
    std::string text = std::to_string(pairs.size()) + "\n";
    for (const Pair& p : pairs) text += std::to_string(p.first) + " " + std::to_string(p.second) + "\n";
    return text;
}

std::string CheckListText(const std::vector<Player>& players, const std::vector<Pair>& pairs) {
    std::vector<std::string> floats(players.size());
    for (const Pair& p : pairs) {
        if (p.second == 0) continue;
        const auto w = static_cast<std::size_t>(p.first), b = static_cast<std::size_t>(p.second);
        if (players[w].tenths == players[b].tenths) continue;
        const bool whiteHigher = players[w].tenths > players[b].tenths;
        floats[w] = whiteHigher ? "\xE2\x96\xBC" : "\xE2\x96\xB2";
        floats[b] = whiteHigher ? "\xE2\x96\xB2" : "\xE2\x96\xBC";
    }
    std::string text = "No\tPts\t-1R\n";
    for (const Player& p : players) {
        if (p.start == 0) continue;
        std::string points = p.virtualPoints;
        if (points.empty()) points = std::to_string(p.tenths / 10) + "." + std::to_string(p.tenths % 10);
        std::replace(points.begin(), points.end(), '.', ',');
        text += std::to_string(p.start) + "\t" + points + "\t" + floats[static_cast<std::size_t>(p.start)] + "\n";
    }
    return text;
}

std::string CheckListPath(const std::string& input) {
    const std::size_t slash = input.rfind('/');
    const std::size_t dot = input.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? input.substr(0, dot) : input) + ".list";
}

void RecordArguments(int argc, char** argv) {
    const char* path = Env("KELO_FAKE_ENGINE_ARGS");
    if (path == nullptr) return;
    std::ofstream out(path, std::ios::app);
    for (int i = 0; i < argc; ++i) out << argv[i] << "\n";
}

} // namespace

int main(int argc, char** argv) {
    RecordArguments(argc, argv);
    if (argc < 4 || std::string(argv[2]) != "-p") {
        std::cerr << "usage: fake_engine INPUT -p OUTPUT [-l]\n";
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[3];
    const bool withList = argc > 4 && std::string(argv[4]) == "-l";
    const char* mode = Env("KELO_FAKE_ENGINE_MODE");
    if (mode != nullptr && (std::string(mode) == "silent" || std::string(mode) == "fail")) {
        std::cout << "fake engine: told to stop   \n";
        return std::string(mode) == "silent" ? 3 : 2;
    }
    const char* answer = Env("KELO_FAKE_ENGINE_ANSWER");
    const char* list = Env("KELO_FAKE_ENGINE_LIST");
    const std::vector<Player> players = ReadInput(input);
    std::vector<Pair> pairs;
    if (answer == nullptr || (withList && list == nullptr))
        for (const Pair& p : PairRound(players)) pairs.push_back(Coloured(players, p));
    bool written = WriteAll(output, answer != nullptr ? ReadAll(answer) : PairsText(pairs));
    if (withList) written = WriteAll(CheckListPath(input), list != nullptr ? ReadAll(list) : CheckListText(players, pairs)) && written;
    return written ? 0 : 1;
}
