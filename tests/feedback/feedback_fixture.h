#pragma once

// A world with the feedback's kinds, the game's art geometry, the save codes set as on entering
// the field, and a script instance that runs scheduled actions in the step of a given frame
// (a recipe fires after the steps of its frame, so what the script creates gets no step in
// its first frame, as there).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/fixture.h"
#include "../support/game_fixture.h"
#include "feedback/kinds.h"
#include "feedback/tables.h"
#include "platform/art_table.h"
#include "state/globals.h"
#include "state/registry.h"
#include "state/saves.h"

namespace feedback_test {

struct ScriptVars : plat::Vars {
    std::map<int, std::vector<std::function<void(plat::World&)>>> at;
};

// One world and its save directory (one at a time: the directory is the process's).
struct Rig {
    testing_support::SaveDir saves;
    testing_support::Fixture fx;
    plat::World& w = fx.world;

    Rig() {
        plat::art::register_art();
        feedback::register_kinds(w);
        plat::KindId script = w.define({.name = "test_script",
                                        .mask = plat::kNoMask,
                                        .visible = false,
                                        .make_vars = [] { return std::make_unique<ScriptVars>(); }});
        w.on(script, plat::Ev::Step, [](plat::World& world, plat::Instance& self) {
            auto& v = self.v<ScriptVars>();
            auto it = v.at.find(static_cast<int>(world.frame_number()));
            if (it == v.at.end()) return;
            for (auto& fn : it->second) fn(world);
        });
        // The other subsystems' kinds the feedback creates or reads, as plain kinds.
        w.define({.name = feedback::kInterstitialKind, .mask = plat::kNoMask, .visible = false});
        w.define({.name = feedback::kPrimaryFolderKind, .mask = plat::kNoMask, .visible = false});
        w.define({.name = "test_overlay", .mask = plat::kNoMask, .visible = false});
        state::set_discovery_globals(w);
    }

    // The room, with the script standing first and then `placed`.
    void start(std::vector<plat::Placement> placed = {}) {
        placed.insert(placed.begin(), {"test_script", 0, 0});
        fx.room(std::move(placed));
        // The view text scale is 1 at the test room's view.
        g().vidx = 480;
        g().vidy = 800;
    }

    state::Globals& g() { return state::G(w); }
    int& flag(const char* key) { return g().flag(key); }

    // Runs `fn` in the step of frame `frame` (frames count from 1 after start()).
    void at(int frame, std::function<void(plat::World&)> fn) {
        plat::Instance* s = w.first(w.kind("test_script"));
        if (!s) {
            ADD_FAILURE() << "no script: start() first";
            return;
        }
        s->v<ScriptVars>().at[frame].push_back(std::move(fn));
    }

    // What a recipe does for the announcement: the animal's flag, and its bonus element's, to 1,
    // then one announcement.
    static void discover(plat::World& world, const char* key) {
        state::Globals& gl = state::G(world);
        gl.flag(key) = 1;
        for (const feedback::AnnouncementRow& r : feedback::announcement_rows())
            if (std::string(r.key) == key && r.has_bonus()) gl.flag(r.bonus_key) = 1;
        world.create(feedback::kAnnouncementKind, 10, 10);
    }
    void discover_at(int frame, const char* key) {
        at(frame, [key](plat::World& world) { discover(world, key); });
    }

    // Freezes everything but the script, as an overlay of the screens does, until `until`.
    void overlay(int from, int until) {
        at(from, [](plat::World& world) {
            plat::Instance* o = world.create("test_overlay", 0, 0);
            world.deactivate_all_except(o, {world.kind("test_script")});
        });
        at(until, [](plat::World& world) {
            world.reactivate_all();
            world.destroy_all(world.kind("test_overlay"));
        });
    }

    int count(const char* kind) { return w.count(w.kind(kind)); }
    plat::Instance* first(const char* kind) { return w.first(w.kind(kind)); }
    // Calls of the frame just run.
    std::vector<const plat::DrawCall*> texts() { return fx.canvas.texts(); }
    std::vector<const plat::DrawCall*> images() { return fx.canvas.of_type(plat::DrawCall::Type::Image); }

    std::string code(int n) { return g().lvcode[static_cast<size_t>(n)]; }
    std::string settings() { return saves.read(state::kDiscoveryFile); }
};

class FeedbackTest : public ::testing::Test, public Rig {};

}  // namespace feedback_test
