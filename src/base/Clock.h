#pragma once
// Local time, injected so that tests run on a fixed "today".

#include <cstdint>

#include "model/TextUtil.h"

namespace kelo {

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    [[nodiscard]] LocalDate date() const { return {year, month, day}; }
};

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual LocalDateTime Now() const = 0;
    // Milliseconds since some fixed moment, as the processor tick count.
    [[nodiscard]] virtual std::uint32_t TickCount() const = 0;
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] LocalDateTime Now() const override;
    [[nodiscard]] std::uint32_t TickCount() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime now, std::uint32_t ticks = 0) : now_(now), ticks_(ticks) {}
    [[nodiscard]] LocalDateTime Now() const override { return now_; }
    [[nodiscard]] std::uint32_t TickCount() const override { return ticks_; }
    void Set(LocalDateTime now) { now_ = now; }

private:
    LocalDateTime now_;
    std::uint32_t ticks_;
};

// The local date as dd/mm/yyyy.
[[nodiscard]] std::string Today(const Clock& clock);

} // namespace kelo
