#pragma once
// The whole model as JSON, with the field names of the model, texts in UTF-8.

#include <nlohmann/json.hpp>

#include "model/Tournament.h"

namespace kelo {

[[nodiscard]] nlohmann::ordered_json DumpTournament(const Tournament& t);

} // namespace kelo
