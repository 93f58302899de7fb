#pragma once

// The token base: every draggable instance of the field (element pieces and folder buttons)
// is of a kind whose parent is `roditel`. The parent gives two inherited behaviours, the
// end-step separation from overlapping tokens and the 20 px push of the four push objects;
// every token kind repeats the drag protocol in its own handlers, built from the pieces below.
//
// A token kind of another subsystem is defined with parent "roditel" (which also gives it
// TokenVars, or a type of its own deriving from TokenVars) and either calls install_token()
// or sets its own handlers that call the token_* pieces where the protocol puts them.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/world.h"

namespace board {

inline constexpr const char* kTokenBase = "roditel";

// Depths of a token after a press on it and after a release over it.
inline constexpr double kHeldDepth = -25;
inline constexpr double kRestDepth = -1;

// Cooldown set by every new token.
inline constexpr int kTokenCooldown = 10;

// Separation: the probe distance of the free test and the longest step-out.
inline constexpr double kSeparationProbe = 5;
inline constexpr double kSeparationReach = 8;

// The push objects, and how far they move a touching token each frame.
inline constexpr double kPush = 20;
inline constexpr const char* kPushDown = "push_down";
inline constexpr const char* kPushRight = "push_right";
inline constexpr const char* kPushLeft = "push_left";
inline constexpr const char* kPushUp = "push_up";

// Variables of every token.
struct TokenVars : plat::Vars {
    int go = 0;     // 1 while the token follows the pointer
    int c = 1;      // 0 from a press anywhere to the next release anywhere; separation needs 1
    int click = 0;  // 1 while the token shows its press particles and labels
    double txpart = 0, typart = 0;  // view text scale: 1 / vidx, 1 / vidy at creation
};

// What the press-particle holder `part01` keeps: its system, type and emitter. The holder's
// variables are this type (or derive from it); a token without such a holder skips the burst.
struct PressParticleVars : plat::Vars {
    int ps_01 = -1;
    int pt_01 = -1;
    int em_01 = -1;
};

// Direction in degrees from (ax, ay) to (bx, by): counter-clockwise from +x with y growing
// downward, in [0, 360); 0 when the points are equal.
double point_direction(double ax, double ay, double bx, double by);

// --- The protocol, piece by piece ------------------------------------------------------

// Create: go 0, c 1, click 0, the view text scale, and the shared cooldown to 10.
void token_create(plat::World& w, plat::Instance& self);
// Global left press / release: c 0 / c 1.
void token_press_any(plat::World& w, plat::Instance& self);
void token_release_any(plat::World& w, plat::Instance& self);
// Left press on the token: depth -25, the camera controller made inert, go flipped.
void token_press_on(plat::World& w, plat::Instance& self);
// Left release over the token: depth -1, the camera controller restored, go 0.
void token_release_on(plat::World& w, plat::Instance& self);
// Step: the cooldown lowered by one (not below 0), then the follow: to the pointer while go
// is 1, else onto the first instance of the token's own kind.
void token_step(plat::World& w, plat::Instance& self);

// Separation over a list of kinds, in its order: for each kind the token overlaps (and while
// c is 1), step out by up to 8 px along the direction from that kind's first instance, if
// the point 5 px along it is free of solid instances.
void separate(plat::World& w, plat::Instance& self, std::span<const plat::KindId> kinds);
// The end step every token inherits: separation over all 140 token kinds.
void token_end_step(plat::World& w, plat::Instance& self);

// --- Drawing ---------------------------------------------------------------------------

// The trail and the image: a faint copy per pixel back toward the position at the start of
// the frame, then the image at alpha 1 - distance / 100. A move longer than kMaxTrailCopies
// pixels gets that many copies spread evenly along it, each at the alpha of the copies it
// stands for (1 - 0.95^(distance / kMaxTrailCopies)), so the trail covers as much as one copy
// per pixel: every push and separation step keeps its copy per pixel, and a fast drag or a
// jump costs no more than that (each copy of a piece is a full blended image;
// bench/trail_sdl.cpp measures them).
inline constexpr int kMaxTrailCopies = 32;
void motion_blur(plat::World& w, plat::Instance& self);
// If the left button went down this frame: click = 1 when an instance of the token's own
// kind lies under the pointer, else 0.
void token_click_test(plat::World& w, plat::Instance& self);
// One particle of the first `part01` at the token; nothing without a holder.
void press_particle(plat::World& w, plat::Instance& self);
// The token label: white, centred, 0.15 view heights above the first instance of the token's
// own kind, at the view text scale. Leaves font01's settings (white, alpha 1, centred) in
// force for an info line that follows.
void draw_token_label(plat::World& w, plat::Instance& self, std::string_view text);
// If the left button went up this frame: click = 0.
void token_click_clear(plat::World& w, plat::Instance& self);

enum class Lang { Ru, En };
// Drawn after the token label of each language (an element piece's info line).
using AfterLabel = std::function<void(plat::World&, plat::Instance&, Lang)>;

// The whole draw handler: trail, press test, then while click is 1 the particle and the
// labels (Russian if rus is 1, then English if eng is 1), then the release clear.
void token_draw(plat::World& w, plat::Instance& self, std::string_view label_ru,
                std::string_view label_en, const AfterLabel& after = {});

// Installs the whole protocol on a token kind: create, the four pointer handlers, step and
// draw with the given labels. Handlers set afterwards replace single events.
void install_token(plat::World& w, plat::KindId kind, std::string label_ru, std::string label_en);

// Defines `roditel` (pointer rank 0, TokenVars, the separation and the four pushes) and the
// four push objects.
void register_token_base(plat::World& w);

}  // namespace board
