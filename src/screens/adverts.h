#pragma once

// The interstitial advert request.
//
//   interstitial_ad  one per discovery (the screen shake creates it): asks the advert service
//                    to load an interstitial and, five frames later, shows it if the service's
//                    status reads "Ready". It then stays, inert, until the field is left.

#include "platform/world.h"

namespace screens {

inline constexpr const char* kInterstitialKind = "interstitial_ad";
inline constexpr int kInterstitialWait = 5;  // frames from the request to the status test
inline constexpr const char* kInterstitialReady = "Ready";

void register_advert_kinds(plat::World& w);

}  // namespace screens
