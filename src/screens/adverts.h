#pragma once

// The outside services as the screens reach them, and the interstitial advert request.
//
//   interstitial_ad  one per discovery (the screen shake creates it): asks the advert service
//                    to load an interstitial and, five frames later, shows it if the service's
//                    status reads "Ready". It then stays, inert, until the field is left.

#include "platform/services.h"
#include "platform/world.h"

namespace screens {

inline constexpr const char* kInterstitialKind = "interstitial_ad";
inline constexpr int kInterstitialWait = 5;  // frames from the request to the status test
inline constexpr const char* kInterstitialReady = "Ready";

// The services of this world; the process-wide stand-ins where none was given.
plat::AdService& menu_ads(plat::World& w);
plat::Analytics& menu_analytics(plat::World& w);
plat::Shell& menu_shell(plat::World& w);

void register_advert_kinds(plat::World& w);

}  // namespace screens
