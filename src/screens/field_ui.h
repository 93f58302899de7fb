#pragma once

// The field's interface: objects that keep their place and size on the screen while the camera
// pans and zooms (view-anchored placement), each drawing its own image at the end of the frame.
//
//   object40     the interface anchor, near the bottom of the screen: pieces write their info
//                line above it, the overlays sparkle at it; at its creation it moves the banner
//                advert to the bottom centre of the display;
//   object39     pause: opens the pause menu;
//   object41     exit: closes any overlay and leaves for the main menu;
//   object411    the sound button while the sound is on; one instance that becomes object4112
//                while it is off (and back), keeping its variables;
//   object4111   align: every active instance onto the 110-pixel grid.
// The four buttons hide (alpha 0) from a press on them to the next release; object4112 shows
// sprite411 instead.
//
// register_field_ui_kinds also registers the overlays, the score display, the background and
// the tutorial; field_ui_placements lists the standing instances they need on the field.

#include <vector>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kAnchorKind = "object40";
inline constexpr const char* kPauseButtonKind = "object39";
inline constexpr const char* kFieldExitKind = "object41";
inline constexpr const char* kSoundOnKind = "object411";
inline constexpr const char* kSoundOffKind = "object4112";
inline constexpr const char* kAlignKind = "object4111";
inline constexpr const char* kSoundPressedImage = "sprite411";
inline constexpr const char* kMainMenuRoom = "glavmenu";

inline constexpr double kAnchorDepth = -60;
inline constexpr double kSoundButtonDepth = -61;
inline constexpr double kAlignDepth = -61;
inline constexpr double kPauseButtonDepth = -64;
inline constexpr double kFieldExitDepth = -64;

// The click of a button: sound3 once, if the sound is on.
void field_click(plat::World& w);

// Defines every kind of the field's interface (see above), the overlays (screens/overlay.h),
// the score display and background (screens/score.h) and the tutorial (screens/tutorial.h).
void register_field_ui_kinds(plat::World& w);

// The standing instances of the field's interface, in creation order, at their room positions
// for a view of 480 x 800 at the room's origin (the view-anchored objects read them as
// fractions of the view when they are created): the background, the score display, the
// anchor, the buttons, the pause menu's two buttons, then the tutorial text before the
// tutorial button.
std::vector<plat::Placement> field_ui_placements();

}  // namespace screens
