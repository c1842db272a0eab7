#pragma once
// The strict check (kelo-dutch --strict): every field of a TRF-16 line and of each XX line in
// the exact columns and forms that TRF readers which go column by column expect. The reader
// itself is lenient where it can be (it finds XX values by words, trims fields); a file that
// passes this check reads the same in any of them.

#include <optional>
#include <string_view>

#include "TrfReader.h"

namespace dutch {

// The first place where the file leaves the layout, or nothing when it keeps it throughout.
// Lines of records it does not know are passed over, as the reader passes them.
std::optional<TrfError> CheckTrfColumns(std::string_view bytes);

}  // namespace dutch
