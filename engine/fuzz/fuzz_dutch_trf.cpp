// The tournament file reader on arbitrary bytes: it must answer with a tournament or with an
// error that points inside the file, and never read out of bounds, overflow or hang. A small
// tournament it accepts is paired and checked too: no file may crash the engine. The strict
// column check (--strict) reads the same bytes first, under the same rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "Checker.h"
#include "Output.h"
#include "Pairing.h"
#include "RoundState.h"
#include "TrfColumns.h"
#include "TrfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto strict = dutch::CheckTrfColumns(bytes))
        if (strict->line < 1 || strict->column < 1 || strict->message.empty()) std::abort();
    const auto result = dutch::ReadTrf(bytes);
    if (const auto* error = std::get_if<dutch::TrfError>(&result)) {
        if (error->line < 1 || error->column < 1 || error->message.empty()) std::abort();
    } else {
        const dutch::Tournament& t = std::get<dutch::Tournament>(result);
        // Every player holds one cell per round: the engine indexes them without checking.
        for (const dutch::Player& p : t.players)
            if (p.rounds.size() != static_cast<std::size_t>(t.totalRounds)) std::abort();
        if (t.players.size() <= 24 && t.totalRounds <= 12) {
            int round = dutch::RoundToPair(t);
            dutch::RoundState state = dutch::BuildRoundState(t, round, true, t.absent);
            if (auto pairing = dutch::PairRound(state)) {
                (void)dutch::PairsText(*pairing);
                (void)dutch::CheckListText(state, *pairing);
            }
            (void)dutch::CheckReport(dutch::CheckTournament(t));
        }
    }
    return 0;
}
