#include "base/FileAge.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace kelo {

int CoarseDayNumber(const LocalDate& date) {
    return static_cast<int>(date.year * 365.25 + date.month * 30.5 + date.day);
}

std::optional<LocalDate> LastWriteDate(const fs::path& file) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    const auto system =
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool WrittenBefore(const fs::path& file, const LocalDate& today, int days) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const auto written = LastWriteDate(file);
    return written && CoarseDayNumber(*written) < CoarseDayNumber(today) - days;
}

} // namespace kelo
