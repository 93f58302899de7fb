#pragma once

// The whole game in a headless world, with its save files in a private temporary directory.
// A second GameProcess on the same directory is the next launch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/ini.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/game.h"
#include "screens/menus.h"
#include "state/globals.h"
#include "support/fixture.h"
#include "support/save_dir.h"

namespace testing_support {

struct GameProcess : testing_support::Harness {

    // language: "eng", "rus" or "both".
    explicit GameProcess(const char* language = "eng") {
        screens::build_game(world);
        // Folder layouts are random: tests get the same ones on every run.
        world.service<plat::Random>().seed(1);
        world.start();
        // The start room moves on at the end of its first frame; the player then picks a
        // language and goes straight to the field.
        world.frame();
        state::Globals& globals = state::G(world);
        std::string_view lang(language);
        globals.rus = lang == "rus" || lang == "both";
        globals.eng = lang == "eng" || lang == "both";
        // The release on Play leaves the pointer there, and the first view takes it in.
        world.push_input({plat::PointerEvent::Type::Move, 0, screens::kPlayX, screens::kPlayY, 0});
        world.goto_room(screens::kFieldRoom);
        world.frame();
    }

    state::Globals& g() { return state::G(world); }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }

    // Room position to display position through the current view.
    double sx(double x) const { return (x - world.view().x) * world.display_w() / world.view().w; }
    double sy(double y) const { return (y - world.view().y) * world.display_h() / world.view().h; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    void press_at(double x, double y) {
        world.push_input({plat::PointerEvent::Type::Down, 0, sx(x), sy(y), 0});
    }
    void move_to(double x, double y) {
        world.push_input({plat::PointerEvent::Type::Move, 0, sx(x), sy(y), 0});
    }
    void release_at(double x, double y) {
        world.push_input({plat::PointerEvent::Type::Up, 0, sx(x), sy(y), 0});
    }
    // A tap: press in one frame, release in the next.
    void tap(double x, double y) {
        press_at(x, y);
        world.frame();
        release_at(x, y);
        world.frame();
    }
    // Drags what lies at (x1, y1) to (x2, y2) over a few frames and lets go there.
    void drag(double x1, double y1, double x2, double y2, int steps = 6) {
        press_at(x1, y1);
        world.frame();
        for (int i = 1; i <= steps; ++i) {
            move_to(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
            world.frame();
        }
        release_at(x2, y2);
        world.frame();
    }
};

}  // namespace testing_support
