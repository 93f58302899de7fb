#pragma once

// A field for the board's tests: the game's art geometry, the board's kinds, plain token kinds
// for the element pieces, and a press-particle holder `part01` with a real particle system.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/camera.h"
#include "board/categories.h"
#include "board/field.h"
#include "board/kinds.h"
#include "board/token.h"
#include "pieces/element_table.h"
#include "platform/art_table.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "state/globals.h"
#include "support/fixture.h"

namespace board_test {

struct Field : testing_support::Fixture {
    Field() {
        plat::art::register_art();
        board::register_kinds(world);
        register_plain_pieces();
    }

    // The element pieces as plain tokens with their held labels: the protocol alone, without
    // the pieces' own additions (recipes, info line, name label).
    void register_plain_pieces() {
        for (const board::Category& cat : board::categories())
            for (const char* piece : cat.members) {
                const pieces::Element* e = pieces::element_by_object(piece);
                plat::KindId k = world.define({.name = piece,
                                               .parent = board::kTokenBase,
                                               .image = std::string("spr_") + piece});
                board::install_token(world, k, e ? e->held_ru : "", e ? e->held_en : "");
            }
    }

    // Defines `part01` with a system, a type and an emitter made at its creation.
    void define_part01() {
        auto k = world.define({.name = "part01",
                               .mask = plat::kNoMask,
                               .visible = false,
                               .make_vars = [] { return std::make_unique<board::PressParticleVars>(); }});
        world.on(k, plat::Ev::Create, [](plat::World& w, plat::Instance& i) {
            auto& p = i.v<board::PressParticleVars>();
            p.ps_01 = w.particles().system_create(-5);
            p.pt_01 = w.particles().type_create();
            p.em_01 = w.particles().emitter_create(p.ps_01);
        });
    }
    int bursts() {
        plat::Instance* p = world.first(world.kind("part01"));
        return p ? world.particles().particle_count(p->v<board::PressParticleVars>().ps_01) : 0;
    }

    // The field room, its view 480 x 800 at the origin (display and room pixels agree until
    // the view moves).
    void field(std::vector<plat::Placement> placed = {}, std::function<void(plat::World&)> enter = {}) {
        plat::RoomDef r;
        r.name = "field";
        r.w = board::kFieldW;
        r.h = board::kFieldH;
        r.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        r.instances = std::move(placed);
        r.on_enter = std::move(enter);
        world.add_room(std::move(r));
        world.start("field");
    }

    plat::Instance* make(const char* kind, double x, double y) { return world.create(world.kind(kind), x, y); }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }
    bool exists(const char* kind) { return world.exists(world.kind(kind)); }
    std::string kind_of(const plat::Instance* i) { return world.kind_info(i->kind).name; }
    state::Globals& g() { return state::G(world); }
    plat::Random& rnd() { return world.service<plat::Random>(); }

    // The controller's kind name ("pan_zoom" or "object11"), or "" when there is none.
    std::string camera() {
        for (const char* k : {"pan_zoom", "object11"})
            if (exists(k)) return k;
        return "";
    }
    // Press and release in one frame each.
    void click_at(double x, double y) {
        press(x, y);
        world.frame();
        release(x, y);
        world.frame();
    }
};

struct BoardFixture : ::testing::Test, Field {};

inline board::TokenVars& tv(plat::Instance* i) { return i->v<board::TokenVars>(); }

}  // namespace board_test
