#include "screens/adverts.h"

namespace screens {

plat::AdService& menu_ads(plat::World& w) {
    plat::AdService* a = w.service<plat::Services>().ads;
    return a ? *a : plat::local_ads();
}

plat::Analytics& menu_analytics(plat::World& w) {
    plat::Analytics* a = w.service<plat::Services>().analytics;
    return a ? *a : plat::local_analytics();
}

plat::Shell& menu_shell(plat::World& w) {
    plat::Shell* s = w.service<plat::Services>().shell;
    return s ? *s : plat::local_shell();
}

void register_advert_kinds(plat::World& w) {
    plat::KindId k = w.define({.name = kInterstitialKind,
                               .depth = -40,
                               .mask = plat::kNoMask,
                               .visible = false});
    w.on(k, plat::Ev::Create, [](plat::World& w, plat::Instance& self) {
        menu_ads(w).interstitial_load();
        self.alarm[0] = kInterstitialWait;
    });
    w.on(k, plat::Ev::Step, [](plat::World&, plat::Instance& self) { self.depth = -40; });
    // One test only: whatever the status, nothing more happens afterwards.
    w.on_alarm(k, 0, [](plat::World& w, plat::Instance&) {
        plat::AdService& ads = menu_ads(w);
        if (ads.interstitial_status() == kInterstitialReady) ads.interstitial_show();
    });
}

}  // namespace screens
