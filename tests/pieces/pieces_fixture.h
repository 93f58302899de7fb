#pragma once

// A field for the element pieces' tests: the game's art geometry, the board's kinds, the 131
// piece kinds with their recipes, kinds without behaviour for the discovery's feedback, an
// interface anchor `object40` that follows the view in its end step, and save files in a
// private directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/anchor.h"
#include "board/field.h"
#include "board/kinds.h"
#include "pieces/pieces.h"
#include "platform/art_table.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "state/globals.h"
#include "state/registry.h"
#include "state/saves.h"
#include "support/fixture.h"
#include "support/game_fixture.h"

namespace pieces_test {

// What a world made of: the pieces and the board, the feedback kinds, and (unless told
// otherwise) the anchor kind; its field room is entered at once.
struct PiecesField : testing_support::Fixture {
    testing_support::SaveDir saves;

    explicit PiecesField(bool anchor_kind = true) {
        plat::art::register_art();
        board::register_kinds(world);
        pieces::register_kinds(world);
        for (const char* k : {"nadpis", "opoznavatel", "Shaker", "object48", "hint_overlay"})
            world.define({.name = k, .mask = plat::kNoMask, .visible = false});
        if (anchor_kind) {
            // Keeps its place and size on the screen, placed again in every end step.
            board::define_anchored(world, {.name = "object40", .depth = -60, .image = "spr_object40",
                                           .mask = plat::kNoMask, .visible = false});
        }
        world.service<plat::Random>().seed(1234);
        plat::RoomDef r;
        r.name = "field";
        r.w = board::kFieldW;
        r.h = board::kFieldH;
        r.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        world.add_room(std::move(r));
        world.start("field");
        audio.log.clear();
    }

    state::Globals& g() { return state::G(world); }
    plat::KindId kind(const std::string& name) { return world.kind(name); }
    plat::Instance* make(const std::string& k, double x, double y) { return world.create(kind(k), x, y); }
    plat::Instance* first(const std::string& k) { return world.first(kind(k)); }
    int count(const std::string& k) { return world.count(kind(k)); }
    std::string kind_of(const plat::Instance& i) { return world.kind_info(i.kind).name; }
    static int& d(plat::Instance* i) { return i->v<pieces::PieceVars>().d; }

    // Press in one frame, release in the next, both at (x, y); view at the origin, so display
    // and room pixels agree.
    void tap(double x, double y) {
        press(x, y);
        world.frame();
        release(x, y);
        world.frame();
    }

    // The instances created after `serial`, in creation order.
    std::uint64_t next_serial() {
        std::uint64_t n = 0;
        world.for_all([&](plat::Instance& i) { n = std::max(n, i.serial + 1); });
        return n;
    }
    std::vector<plat::Instance*> created_since(std::uint64_t serial) {
        std::vector<plat::Instance*> out;
        world.for_all([&](plat::Instance& i) {
            if (i.serial >= serial) out.push_back(&i);
        });
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
        return out;
    }

    // What a save file holds under a key, "<absent>" when nothing.
    static std::string stored(const char* file, const char* section, const std::string& key) {
        plat::IniFile ini;
        ini.open(file);
        return ini.read_string(section, key, "<absent>");
    }
    static std::string saved_code(const std::string& key) {
        int i = state::key_index(key);
        if (i < 0) return "<no key>";
        return stored(state::kDiscoveryFile, state::kDiscoverySection,
                      state::discovery_key(state::element_keys()[static_cast<size_t>(i)].save_number));
    }
    static std::string code_of(const std::string& key) {
        int i = state::key_index(key);
        return i < 0 ? "<no key>" : state::element_keys()[static_cast<size_t>(i)].code;
    }
};

}  // namespace pieces_test
