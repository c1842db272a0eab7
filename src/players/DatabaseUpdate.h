#pragma once
// The main view's updates of every player from the rating databases.

#include "base/Context.h"
#include "base/CommandResult.h"
#include "model/Tournament.h"

namespace kelo {

enum class DatabaseUpdate {
    Affiliation,    // Aff
    NationalRating, // Elo Nat: both ratings
    Club,
    Nationality, // Nat
    All,
};

// Players not found keep their data (Aff sets them not affiliated). Refused,
// after telling, without a tournament, without players or under a selection filter.
CommandResult UpdateFromDatabase(Context& ctx, Tournament& t, DatabaseUpdate what);

} // namespace kelo
