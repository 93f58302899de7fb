#pragma once

// The adverts on the screens: where the banner waits while it must not be seen, and the
// interstitial advert request.
//
//   interstitial_ad  one per discovery (the screen shake creates it): asks the advert service
//                    to load an interstitial and, five frames later, shows it if the service's
//                    status reads "Ready". It then stays, inert, until the field is left.

#include "feedback/kinds.h"
#include "platform/world.h"

namespace screens {

using feedback::kInterstitialKind;
inline constexpr int kInterstitialWait = 5;  // frames from the request to the status test
inline constexpr const char* kInterstitialReady = "Ready";

// Where the banner waits while it must not be seen: right of the display, below its bottom.
inline constexpr double kBannerAwayX = 2000;

void register_advert_kinds(plat::World& w);

}  // namespace screens
