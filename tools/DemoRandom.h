#pragma once
// The generator's only source of chance. The standard fixes the Mersenne
// twister's sequence but not its distributions, so every draw goes through
// integer helpers: the same seed gives the same files with any library.

#include <cstdint>
#include <random>
#include <span>

namespace kelo::demo {

template <class T> struct Weighted {
    T value;
    int weight;
};

class DemoRandom {
  public:
    explicit DemoRandom(std::uint64_t seed) : engine_(seed) {}

    // 0 <= result < n, for n > 0; the modulo bias is far below anything a demo list shows.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int chance) { return Below(100) < chance; }

    // Bell-shaped around mean with about the given standard deviation: twelve
    // uniform draws of 0..1000 sum to 6000 on average with a deviation near 1000.
    int Bell(int mean, int deviation) {
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += Below(1001);
        return mean + (sum - 6000) * deviation / 1000;
    }

    template <class T> const T& Pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    template <class T> const T& PickWeighted(std::span<const Weighted<T>> items) {
        int total = 0;
        for (const auto& item : items)
            total += item.weight;
        int roll = Below(total);
        for (const auto& item : items) {
            if (roll < item.weight) return item.value;
            roll -= item.weight;
        }
        return items.back().value;
    }

  private:
    std::mt19937_64 engine_;
};

} // namespace kelo::demo
