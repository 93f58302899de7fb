#pragma once

// The tutorial for a player who has discovered nothing yet (money below 10): five pages, one
// at a time, turned by releases on the tutorial button; the fifth release ends it, and so does
// the first discovery. Nothing of it is saved, so it starts again at page 1 on every entry of
// the field while money stays below 10.
//
//   draw_box   the page text; set the page counter to 0 at its creation (it must stand before
//              the button, whose creation turns to page 1);
//   object176  the button: view-anchored, each release on it turns the page.

#include <string_view>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kTutorialTextKind = "draw_box";
inline constexpr const char* kTutorialButtonKind = "object176";
inline constexpr double kTutorialTextDepth = -900;
inline constexpr double kTutorialButtonDepth = -800;
inline constexpr int kTutorialPages = 5;
inline constexpr int kTutorialMoney = 10;  // money from which there is no tutorial

// The page counter `description` shared by the two.
struct Tutorial {
    int description = 0;
};

struct TutorialVars : plat::Vars {
    double txpart = 0, typart = 0;  // 1 / the view size at creation
};

// Page 1..5 in Russian or English; empty for any other page.
std::string_view tutorial_page(int page, bool russian);

// Defines draw_box and object176.
void register_tutorial_kinds(plat::World& w);

}  // namespace screens
