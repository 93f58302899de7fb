#pragma once

// The field's interface in a headless world: a first room for the game start, then the field
// with the state keeper, the feedback's particle holders and hint overlay, the interface's
// standing instances and two plain pieces, in a 2000 x 2000 room whose 480 x 800 view starts at
// the origin (display = room until the view moves), entered before the first test frame; an
// empty main menu room to leave for. Recording services, audio and canvas; save files in a
// private directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/anchor.h"
#include "feedback/kinds.h"
#include "platform/art_table.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/images.h"
#include "platform/particles.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/field_ui.h"
#include "screens/overlay.h"
#include "screens/score.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/kinds.h"
#include "support/game_fixture.h"
#include "support/progress.h"
#include "support/fixture.h"

namespace field_ui_test {

inline constexpr const char* kPiece = "piece";
inline constexpr double kPieceAX = 164, kPieceAY = 56;
inline constexpr double kPieceBX = 166, kPieceBY = 54;

struct Field : testing_support::Harness {
    testing_support::SaveDir saves;

    explicit Field(int zvuk = 1, int money = 9) {
        ads.banner_add("banner", 1);
        plat::art::register_art();
        state::register_kinds(world);
        feedback::register_kinds(world);
        screens::register_field_ui_kinds(world);
        world.define({.name = kPiece, .image = "spr_object1"});

        plat::RoomDef boot;
        boot.name = "boot";
        boot.instances = {{state::kKeeperKind, 240, 410}};
        world.add_room(std::move(boot));
        plat::RoomDef field;
        field.name = "field";
        field.w = 2000;
        field.h = 2000;
        field.view = plat::View{0, 0, 480, 800};
        field.instances = {{state::kKeeperKind, 240, 410}, {"part02", 0, 0}};
        for (const plat::Placement& p : screens::field_ui_placements()) field.instances.push_back(p);
        field.instances.push_back({kPiece, kPieceAX, kPieceAY});
        field.instances.push_back({kPiece, kPieceBX, kPieceBY});
        world.add_room(std::move(field));
        plat::RoomDef menu;
        menu.name = screens::kMainMenuRoom;
        world.add_room(std::move(menu));

        saves.write("myini.ini", testing_support::money_file(money));
        saves.write("settings.ini", testing_support::settings_for_money(money));
        // Game start in a room of its own, then the field is entered at the end of that frame.
        world.start("boot");
        g().eng = 1;
        g().zvuk = zvuk;
        world.goto_room("field");
        world.frame();
        ads.log.clear();
        audio.log.clear();
    }

    state::Globals& g() { return state::G(world); }
    std::string room() const { return world.room_def().name; }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }
    int count(const char* kind) const { return world.count(world.kind(kind)); }
    std::vector<plat::Instance*> all(const char* kind) const {
        return world.instances_of(world.kind(kind));
    }
    std::string kind_name(const plat::Instance& i) const { return world.kind_info(i.kind).name; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    // Pointer in room coordinates through the current view.
    double sx(double x) const { return (x - world.view().x) * world.display_w() / world.view().w; }
    double sy(double y) const { return (y - world.view().y) * world.display_h() / world.view().h; }
    void press(double x, double y) { world.push_input({plat::PointerEvent::Type::Down, 0, sx(x), sy(y), 0}); }
    void release(double x, double y) { world.push_input({plat::PointerEvent::Type::Up, 0, sx(x), sy(y), 0}); }
    // Press in one frame, release in the next, at a spot.
    void tap_at(double x, double y) {
        press(x, y);
        world.frame();
        release(x, y);
        world.frame();
    }
    // The same over the first instance of a kind, where it stands now.
    void tap(const char* kind) {
        plat::Instance* i = first(kind);
        ASSERT_NE(i, nullptr) << kind;
        tap_at(i->x, i->y);
    }

    int clicks() const { return audio.count(plat::RecordingAudio::Call::Op::Play, plat::Sound::sound3); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const plat::DrawCall* c : canvas.texts()) out.push_back(c->text);
        return out;
    }
    const plat::DrawCall* text(const std::string& s) const {
        for (const plat::DrawCall* c : canvas.texts())
            if (c->text == s) return c;
        return nullptr;
    }
    bool image_drawn(const char* name) const {
        const int id = plat::images().find(name);
        auto imgs = canvas.of_type(plat::DrawCall::Type::Image);
        return std::any_of(imgs.begin(), imgs.end(), [id](const plat::DrawCall* c) { return c->image == id; });
    }
};

}  // namespace field_ui_test
