#pragma once

// A small engine fixture: a world with box images, a recording canvas and audio.

#include <memory>
#include <string>
#include <vector>

#include "platform/images.h"
#include "platform/services.h"
#include "platform/world.h"

namespace testing_support {

// Registers (or re-registers) a box image centred on its origin.
inline int box_image(const std::string& name, int w, int h, int frames = 1) {
    return plat::images().add({name, w, h, w / 2.0, h / 2.0, frames});
}

// A world drawing onto a recording canvas at 480 x 800, with recording sound and the logging
// stand-ins of the advert, analytics and shell services.
struct Harness {
    plat::World world;
    plat::RecordingCanvas canvas;
    plat::RecordingAudio audio;
    plat::LocalAds ads;
    plat::LocalAnalytics analytics;
    plat::LocalShell shell;

    Harness() {
        world.set_canvas(&canvas);
        world.set_audio(&audio);
        world.set_display(480, 800);
        world.set_service(std::make_shared<plat::Services>(plat::Services{&ads, &analytics, &shell}));
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
};

struct Fixture : Harness {

    // A single room 2000 x 2000 with a 480 x 800 view at the origin.
    void room(std::vector<plat::Placement> placed = {}, std::function<void(plat::World&)> enter = {}) {
        plat::RoomDef r;
        r.name = "test";
        r.w = 2000;
        r.h = 2000;
        r.view = plat::View{0, 0, 480, 800};
        r.instances = std::move(placed);
        r.on_enter = std::move(enter);
        world.add_room(std::move(r));
        world.start("test");
    }

    // Pointer helpers in display coordinates (the view starts at the origin, scale 1).
    void press(double x, double y, int id = 0) {
        world.push_input({plat::PointerEvent::Type::Down, id, x, y, 0});
    }
    void move(double x, double y, int id = 0) {
        world.push_input({plat::PointerEvent::Type::Move, id, x, y, 0});
    }
    void release(double x, double y, int id = 0) {
        world.push_input({plat::PointerEvent::Type::Up, id, x, y, 0});
    }
    void wheel(int dir) { world.push_input({plat::PointerEvent::Type::Wheel, 0, 0, 0, dir}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
};

}  // namespace testing_support
