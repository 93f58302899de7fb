/*
 * Produces seeded random numbers, all derived from `unit()`, which returns a value in [0, 1). An
 * installed source function replaces the generator there, so it steers the ranges and indices as
 * well.
 */
#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace plat {

namespace {

constexpr double kBelowOne = 1.0 - std::numeric_limits<double>::epsilon() / 2;  // largest < 1

}  // namespace

std::uint32_t Random::time_seed() {
    auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint32_t device = 0;
    // `random_device` may throw when no entropy source is available; the clock alone then makes
    // the seed.
    try {
        device = std::random_device{}();
    } catch (...) {
    }
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32)) ^ device;
}

Random::Random(std::uint32_t seed) : gen_(seed) {}

void Random::seed(std::uint32_t seed) {
    gen_.seed(seed);
    // Seeding also drops an installed source, so call `set_source` after it.
    source_ = nullptr;
}

void Random::set_source(std::function<double()> unit01) { source_ = std::move(unit01); }

double Random::unit() {
    if (source_) {
        double u = source_();
        if (!(u >= 0)) return 0;  // NaN and negatives
        return u < 1 ? u : kBelowOne;
    }
    // 53 random bits: a double in [0, 1) with every value equally spaced.
    std::uint64_t hi = gen_() >> 5;  // 27 bits
    std::uint64_t lo = gen_() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * 0x1.0p-53;
}

double Random::uniform(double bound) {
    if (!(bound > 0) || !std::isfinite(bound)) return 0;
    double v = unit() * bound;
    // Rounding in the product can reach the bound, which must stay excluded.
    return v < bound ? v : std::nextafter(bound, 0.0);
}

double Random::random_range(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi) return std::isfinite(lo) ? lo : 0;
    double v = lo + unit() * (hi - lo);
    // `lo` may exceed `hi`; either way a result rounded onto `hi` steps back towards `lo`.
    if (lo < hi ? v >= hi : v <= hi) v = std::nextafter(hi, lo);
    return v;
}

int Random::irandom_range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    auto n = static_cast<std::size_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(index(n)));
}

// Needs n of at least 1. With n = 6, a unit value of 0.5 gives 3.
std::size_t Random::index(std::size_t n) {
    auto i = static_cast<std::size_t>(unit() * static_cast<double>(n));
    return i < n ? i : n - 1;
}

}  // namespace plat
