#pragma once

// Random numbers for the game: a uniform real below a bound and a choice between values.
// Seedable for tests; a test may also replace the generator by its own source of [0, 1) values
// to reach the extremes (0 and just below 1).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>

namespace plat {

class Random {
public:
    // A seed that differs from launch to launch (clock and std::random_device mixed).
    static std::uint32_t time_seed();

    explicit Random(std::uint32_t seed = time_seed());

    // Restarts the built-in generator from `seed`; drops any source set by set_source.
    void seed(std::uint32_t seed);

    // Replaces the generator by `unit01`, which should return values in [0, 1); values outside
    // are clamped into it (NaN reads as 0). An empty function goes back to the built-in one.
    void set_source(std::function<double()> unit01);

    // A value in [0, 1).
    double unit();

    // A value in [0, bound) for a finite bound > 0; 0 for any other bound.
    double uniform(double bound);

    // A value in [lo, hi) (in (hi, lo] when hi < lo; lo when they are equal or not finite).
    double random_range(double lo, double hi);

    // A whole number in [lo, hi], both ends included (the ends may come in either order).
    int irandom_range(int lo, int hi);

    // One of the values, each equally likely; T{} for an empty list.
    template <class T>
    T choose(std::initializer_list<T> values) {
        if (values.size() == 0) return T{};
        return *(values.begin() + index(values.size()));
    }

private:
    std::size_t index(std::size_t n);  // in [0, n), n > 0

    std::mt19937 gen_;
    std::function<double()> source_;
};

}  // namespace plat
