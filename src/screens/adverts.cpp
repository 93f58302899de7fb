/*
 * Creating the instance starts an interstitial load, and the alarm set in the same handler later
 * checks the service's status and shows the advert if it is ready.
 */
#include "screens/adverts.h"

#include "platform/services.h"

namespace screens {

void register_advert_kinds(plat::World& w) {
    plat::KindId k = w.define({.name = kInterstitialKind,
                               .depth = -40,
                               .mask = plat::kNoMask,
                               .visible = false});
    w.on(k, plat::Ev::Create, [](plat::World& w, plat::Instance& self) {
        plat::ads_of(w).interstitial_load();
        self.alarm[0] = kInterstitialWait;
    });
    // A depth set from elsewhere lasts only until this instance's next step.
    w.on(k, plat::Ev::Step, [](plat::World&, plat::Instance& self) { self.depth = -40; });
    // One test only: whatever the status, nothing more happens afterwards.
    w.on_alarm(k, 0, [](plat::World& w, plat::Instance&) {
        // An advert that becomes ready after this test is not shown by this instance.
        plat::AdService& ads = plat::ads_of(w);
        if (ads.interstitial_status() == kInterstitialReady) ads.interstitial_show();
    });
}

}  // namespace screens
