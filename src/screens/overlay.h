#pragma once

// Overlays of the field: modal screens that stop play.
//
// Opening an overlay deactivates every instance but the overlay itself, brings back the kinds
// of its keep list and sets `pause`; it dims the whole view with black, rising 0.05 a step to
// 0.4 while `pause` is 1 and falling back once it is 0. A closing control runs the closing
// step: everything active again, `pause` 0, the click.
//
//   object167   the pause menu (opened by the pause button): its hints label object168 with
//               the panel object4123 behind it, and the standing buttons object413 (close) and
//               object414 (spend a hint: opens the hint overlay), shown only while it is open.
//               It ends itself with its label and panel in the step that sees `pause` 0.
//   object55    the level-up notice (opened by the state keeper): grants and saves one hint,
//               shows the level reached over the button image object412 and closes at the next
//               release anywhere; its dim then fades out and it removes itself.
// Both burst one star sparkle of part02 at the interface anchor every step while open.

#include <span>

#include "platform/world.h"

namespace screens {

inline constexpr const char* kPauseMenuKind = "object167";
inline constexpr const char* kHintsLabelKind = "object168";
inline constexpr const char* kHintsPanelKind = "object4123";
inline constexpr const char* kCloseButtonKind = "object413";
inline constexpr const char* kUseHintButtonKind = "object414";
inline constexpr const char* kLevelNoticeKind = "object55";
inline constexpr const char* kNoticeButtonKind = "object412";
inline constexpr const char* kHintOverlayKind = "hint_overlay";

inline constexpr double kPauseMenuDepth = -65;
inline constexpr double kHintsLabelDepth = -165;
inline constexpr double kHintsPanelDepth = -134;
inline constexpr double kPauseButtonsDepth = -136;
inline constexpr double kLevelNoticeDepth = -33;
inline constexpr double kNoticeButtonDepth = -34;

// The dim is counted in whole steps of 0.05, so that eight of them make exactly 0.4.
inline constexpr int kDimSteps = 8;
inline constexpr double kDimStep = 0.05;

struct OverlayVars : plat::Vars {
    int dim_steps = 0;
    double txpart = 0, typart = 0;  // view text scale parts, at creation
    double backalpha() const { return kDimStep * dim_steps; }
};

// What stays active beside each overlay, in the order it is brought back.
std::span<const char* const> pause_menu_keep();
std::span<const char* const> level_notice_keep();

// The opening steps inside an overlay's create: depth, no dim, everything else deactivated,
// the keep list brought back, `pause` 1.
void open_overlay(plat::World& w, plat::Instance& self, double depth,
                  std::span<const char* const> keep);
// One step of the dim: towards 0.4 while `pause` is 1, towards 0 once it is 0.
void overlay_dim_step(plat::World& w, plat::Instance& self);
// The dim over the whole view at the overlay's alpha.
void overlay_draw_dim(plat::World& w, plat::Instance& self);
// One star sparkle at the first interface anchor (nothing without an anchor or a part02).
void overlay_sparkle(plat::World& w);
// The closing step of every closing control: everything active again, `pause` 0, the click.
void closing_step(plat::World& w);

// Defines object167, object168, object4123, object413, object414, object55 and object412.
void register_overlay_kinds(plat::World& w);

}  // namespace screens
