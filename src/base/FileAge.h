#pragma once
// The age of generated files, counted as the program's clean-ups have always
// counted it: a year of 365.25 days and a month of 30.5.

#include <filesystem>
#include <optional>

#include "model/TextUtil.h"

namespace kelo {

// A coarse day count; only its order matters.
[[nodiscard]] int CoarseDayNumber(const LocalDate& date);
// The local date of a file's last write; nullopt when it cannot be read.
[[nodiscard]] std::optional<LocalDate> LastWriteDate(const std::filesystem::path& file);
// A regular file last written more than `days` coarse days before today.
[[nodiscard]] bool WrittenBefore(const std::filesystem::path& file, const LocalDate& today, int days);

} // namespace kelo
