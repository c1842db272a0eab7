// Any bytes as a tournament file: refused or read, never a crash, never a huge allocation.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/TournamentFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool full : {true, false}) {
        kelo::Tournament t;
        kelo::ReadOptions options;
        options.full = full;
        options.clubName = [](int) { return std::string("Club"); };
        if (kelo::ReadTournament(bytes, t, options).status == kelo::ReadStatus::Ok && full) {
            // What was read can always be written again.
            (void)kelo::WriteTournament(t);
        }
    }
    return 0;
}
