#pragma once

namespace kelo {

// How a command that the user started ended.
enum class CommandResult { Done, Refused, Cancelled };

} // namespace kelo
