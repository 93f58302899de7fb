#pragma once

// The screens before the field in a headless world: the state keeper, the menu kinds and rooms,
// and an empty play_room after them; recording services, audio and canvas; save files in a
// private directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/art_table.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/images.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/menus.h"
#include "screens/standins.h"
#include "state/globals.h"
#include "state/kinds.h"
#include "support/game_fixture.h"
#include "support/fixture.h"

namespace menus_test {

// A store page link for the store buttons, whatever link the build was given.
inline constexpr const char* kStorePage = "https://store.example/apps/tamurix";

struct Launch : testing_support::Harness {
    testing_support::SaveDir saves;

    Launch() {
        plat::art::register_art();
        state::register_kinds(world);
        screens::register_menu_kinds(world);
        screens::register_standins(world);
        for (plat::RoomDef& r : screens::menu_rooms()) world.add_room(std::move(r));
        plat::RoomDef field;
        field.name = "play_room";
        world.add_room(std::move(field));
        world.start();
    }

    state::Globals& g() { return state::G(world); }
    std::string room() const { return world.room_def().name; }
    plat::KindId kind(const char* name) const { return world.kind(name); }
    plat::Instance* first(const char* name) { return world.first(world.kind(name)); }
    int count(const char* name) const { return world.count(world.kind(name)); }
    static std::string image_name(const plat::Instance* i) {
        return i && plat::images().valid(i->image) ? plat::images().info(i->image).name : "";
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    void press(double x, double y) { world.push_input({plat::PointerEvent::Type::Down, 0, x, y, 0}); }
    void release(double x, double y) { world.push_input({plat::PointerEvent::Type::Up, 0, x, y, 0}); }
    // Press in one frame, release in the next, both over the first instance of a kind.
    void tap(const char* name) {
        plat::Instance* i = first(name);
        ASSERT_NE(i, nullptr) << name;
        const double x = i->x, y = i->y;
        press(x, y);
        world.frame();
        release(x, y);
        world.frame();
    }

    // From the launch to the main menu through the given language button.
    void to_menu(const char* language = screens::kEnglishButton) {
        world.frame();  // start moves on
        tap(language);
    }
    // On to the open review request.
    void to_review(const char* language = screens::kEnglishButton) {
        to_menu(language);
        tap(screens::kExitButton);
    }

    int clicks() const { return audio.count(plat::RecordingAudio::Call::Op::Play, plat::Sound::sound3); }
    int log_size() const { return static_cast<int>(ads.log.size() + analytics.log.size() + shell.log.size()); }
    const plat::DrawCall* rect() const {
        auto r = canvas.of_type(plat::DrawCall::Type::Rect);
        return r.empty() ? nullptr : r.front();
    }
};

}  // namespace menus_test
