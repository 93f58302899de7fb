#pragma once

// The kinds of the discovery feedback and the hints:
//   nadpis        the announcement: every frame it walks the announcement table and shows the
//                 name of every animal whose flag is 1, rising and fading; at its 34th lowering
//                 it commits that row and every later one still at 1 (flags 1 -> 2, codes
//                 written to the discovery file) and removes itself;
//   opoznavatel   the flash: spins, swells and fades over 20 frames;
//   Shaker        the screen shake: 15 alternating moves of the view's y, one every 2 frames,
//                 and one interstitial advert request;
//   object48      the sparkle emitter: one star sparkle a step for 24 steps;
//   hint_overlay  the hint: the last entry of the hint list whose ingredients are known and
//                 whose result is not made, drawn in the lower part of the view;
//   part01, part02, part03, part05
//                 particle holders (press glow, star sparkles, smoke, start flares), each with
//                 its system, type and emitter; part05 is also the field's start effect:
//                 chime at its 20th frame, flares to its 49th, field music at its 50th;
//   object130     puffs one smoke particle of part03 a step at its start position.

#include "board/token.h"
#include "platform/world.h"

namespace feedback {

inline constexpr const char* kAnnouncementKind = "nadpis";
inline constexpr const char* kFlashKind = "opoznavatel";
inline constexpr const char* kShakeKind = "Shaker";
inline constexpr const char* kSparkleEmitterKind = "object48";
inline constexpr const char* kHintKind = "hint_overlay";
inline constexpr const char* kPressParticlesKind = "part01";
inline constexpr const char* kSparklesKind = "part02";
inline constexpr const char* kSmokeKind = "part03";
inline constexpr const char* kStartEffectKind = "part05";
inline constexpr const char* kSmokePufferKind = "object130";
// Created by every shake; defined by the screens.
inline constexpr const char* kInterstitialKind = "interstitial_ad";
// Read by the start effect: the primary-substance folder button.
inline constexpr const char* kPrimaryFolderKind = "object12";

inline constexpr const char* kFlashImage = "sprite1781";
inline constexpr const char* kPressParticleImage = "spr_pt01";

// Announcement: depth in its first frame and from its second on; each active row of a pass
// lowers its alpha by kFadeStep, and the lowering that takes it to 0 or below (the 34th) ends it.
inline constexpr double kAnnouncementFirstDepth = -36;
inline constexpr double kAnnouncementDepth = -360;
inline constexpr double kFadeStep = 0.03;
inline constexpr int kLoweringsToCommit = 34;
inline constexpr double kAnnouncementX = 0.5;     // of the view width
inline constexpr double kAnnouncementRise = 0.45; // of the view height, times the alpha

inline constexpr double kHintDepth = -234;
inline constexpr double kFlashDepth = -35;
inline constexpr int kFlashSteps = 20;
inline constexpr int kShakeStart = 15;
inline constexpr double kShakeFollowSpeed = 6;
inline constexpr int kSparkleFrames = 25;
inline constexpr int kStartChimeFrame = 20;
inline constexpr int kStartFlareFrames = 30;

struct AnnouncementVars : plat::Vars {
    double a = 1;       // alpha of the texts, 1 - 0.03 per lowering
    int lowered = 0;    // lowerings so far; the commit comes with the 34th
    double txpart = 0, typart = 0;
};

struct HintVars : plat::Vars {
    double xscaling = 0, yscaling = 0;  // 1 / vidx, 1 / vidy at creation
};

struct FlashVars : plat::Vars {
    int steps = 0;  // alpha is 1 - 0.05 per step: it reaches 0 with the 20th
};

struct ShakeVars : plat::Vars {
    int shake = kShakeStart;
};

// part01 keeps board::PressParticleVars (ps_01, pt_01, em_01).
struct SparkleVars : plat::Vars {
    int ps_02 = -1, pt_02 = -1, em_02 = -1;
};
struct SmokeVars : plat::Vars {
    int ps_03 = -1, pt_03 = -1, em_03 = -1;
};
struct StartEffectVars : plat::Vars {
    int ps_05 = -1, pt_05 = -1, em_05 = -1;
    int n = 0;  // 1 while it flares
};

// Defines every kind above (a kind already defined is updated).
void register_kinds(plat::World& w);

// One star sparkle of the first part02 at (x, y): the emitter set to that point, one particle
// burst. Nothing without an active part02 (the overlays' sparkles use it too).
void burst_sparkle(plat::World& w, double x, double y);

// The hint on top: the number (1..107) of the last entry of the hint list whose keyed
// ingredients have flags above 0 and whose result's flag is 0, or 0 when none holds.
int shown_hint(plat::World& w);

}  // namespace feedback
