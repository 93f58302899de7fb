#pragma once

// The field's progress display:
//   nadpisi_lementov  the score followed by "/131" at the top of the screen and the level at
//                     its top left, white over dark green shadows, keeping their screen size;
//   fon               the background under everything: one image per level band of the score,
//                     stretched over the room and held at its starting place.

#include <string_view>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kScoreKind = "nadpisi_lementov";
inline constexpr const char* kBackgroundKind = "fon";
inline constexpr double kScoreDepth = -61;
inline constexpr double kBackgroundDepth = 1200;

struct ScoreVars : plat::Vars {
    double txpart = 0, typart = 0;  // 1 / the view size at creation
};

// The background image of a score (the level bands' bounds).
std::string_view background_image(int score);

// Defines nadpisi_lementov and fon.
void register_score_kinds(plat::World& w);

}  // namespace screens
