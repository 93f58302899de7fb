#include "state/kinds.h"

#include <memory>

#include "platform/build_config.h"
#include "platform/services.h"
#include "state/globals.h"
#include "state/levels.h"
#include "state/saves.h"

namespace state {

namespace {

void keeper_create(plat::World& w, plat::Instance& self) {
    auto& v = self.v<KeeperVars>();
    v.uvedom.fill(1);

    // Move the view by the keeper's offset from (240, 410): relative to where the view is.
    plat::Instance* first = w.first(self.kind);
    const plat::Instance& k = first ? *first : self;
    w.view().x += k.x - 240;
    w.view().y += k.y - 410;

    load_money(w, true);
    load_hints(w);
}

void keeper_step(plat::World& w, plat::Instance& self) {
    self.depth = -10;
    Globals& g = G(w);
    g.uroven = level_for_score(g.score);
    auto& v = self.v<KeeperVars>();
    for (int level = 2; level <= kLevelCount; ++level) {
        if (g.uroven != level || v.latch(level) != 1) continue;
        // The latch goes first: the notice freezes this keeper as it opens, and a keeper woken
        // with its latch still set would open a second one.
        v.latch(level) = 0;
        if (!w.exists(w.kind(kSuppressorKind))) w.create(kNoticeKind, self.x, self.y);
    }
}

void loader_create(plat::World& w, plat::Instance&) {
    plat::ads_of(w).interstitial_init(plat::build::kInterstitialUnitId);
    set_discovery_globals(w);
    restore_discoveries(w);
    load_money(w, false);
    load_hints(w);
}

}  // namespace

void register_kinds(plat::World& w) {
    plat::KindId keeper = w.define({.name = kKeeperKind,
                                    .depth = -10,
                                    .mask = plat::kNoMask,
                                    .visible = false,
                                    .make_vars = [] { return std::make_unique<KeeperVars>(); }});
    w.on(keeper, plat::Ev::GameStart, [](plat::World& w, plat::Instance&) {
        set_game_start_values(G(w), w.view());
    });
    w.on(keeper, plat::Ev::Create, keeper_create);
    w.on(keeper, plat::Ev::Step, keeper_step);

    plat::KindId loader = w.define({.name = kLoaderKind, .mask = plat::kNoMask, .visible = false});
    w.on(loader, plat::Ev::Create, loader_create);

    plat::KindId suppressor = w.define(
        {.name = kSuppressorKind, .image = kSuppressorImage, .mask = plat::kNoMask, .visible = false});
    w.on(suppressor, plat::Ev::AnimationEnd,
         [](plat::World& w, plat::Instance& self) { w.destroy(self); });
    // Without its image it would never end and keep every level silent: it then lasts one frame.
    w.on(suppressor, plat::Ev::EndStep, [](plat::World& w, plat::Instance& self) {
        if (!plat::images().valid(self.image)) w.destroy(self);
    });
}

}  // namespace state
