#pragma once

// The ten level bands. The level display, the level-up trigger and the field's background all
// pick their band from the score with this one function.

#include <array>

namespace state {

inline constexpr int kLevelCount = 10;

// Lowest score of levels 2 to 10; every score below the first bound is level 1.
inline constexpr std::array<int, kLevelCount - 1> kLevelBounds{16, 26, 38, 50, 62, 74, 86, 100, 130};

// Level 1..10 of a score: a bound belongs to the level it starts.
constexpr int level_for_score(int score) {
    int level = 1;
    for (int bound : kLevelBounds)
        if (score >= bound) ++level;
    return level;
}

}  // namespace state
