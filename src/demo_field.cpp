/*
 * Lays out a demonstration field: nine folder buttons in a 3 by 3 layout, each surrounded by the
 * pieces of its category and joined to them by coloured lines. build_demo_field defines the kinds,
 * attaches their behaviour as handlers and starts the room, whose entry callback creates the
 * buttons, pieces and camera. A piece keeps its element and its button's id, which the label and
 * line drawing read. The camera turns pointer and wheel input into view changes, emits the
 * particles and draws an overlay fixed to the view.
 */
#include "demo_field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/particles.h"

namespace demo {

using namespace plat;

namespace {

// The index sets the cluster's place, row by row. "object12" at index 4 lands in the middle cell,
// where the view starts.
constexpr const char* kFolders[] = {"object127", "object128", "object129", "object123", "object12",
                                    "object124", "object125", "object126", "object121"};
// The farthest spot is 3 * 110 = 330 from a button, exactly half a cell, so a wider grid would
// push pieces into the next cluster's cell.
constexpr double kCell = 660, kGrid = 110;

struct PieceVars : Vars {
    // Null from creation until the room entry fills it in, so the handlers test it before use.
    const pieces::Element* element = nullptr;
    int folder = -1;  // instance id of its folder button
};

struct CameraVars : Vars {
    bool panning = false;
    // Pointer position on the display and the view's corner, both taken at the press; panning
    // works from this fixed pair.
    double press_sx = 0, press_sy = 0, view_x0 = 0, view_y0 = 0;
    int stars = -1, flares = -1, system = -1, emitter = -1;
    int tick = 0;
};

// Grid offsets around a cluster's centre, nearest first, leaving the centre (the folder
// button) and the spot above it (its toggle) free.
std::vector<std::pair<int, int>> spots() {
    std::vector<std::pair<int, int>> s;
    // 49 offsets less the two left out give 47 spots, the most pieces one cluster can show.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (!(dx == 0 && (dy == 0 || dy == -1))) s.emplace_back(dx, dy);
    // The stable sort keeps row order among equal distances, so the layout is the same on every
    // run: left, right and below come first, then the diagonals.
    std::stable_sort(s.begin(), s.end(), [](auto a, auto b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return s;
}

void clamp_view(World& w) {
    View& v = w.view();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // In the 1980 square room a view 2400 high gets y = 0.
    v.x = std::clamp(v.x, 0.0, std::max(0.0, w.room_w() - v.w));
    v.y = std::clamp(v.y, 0.0, std::max(0.0, w.room_h() - v.h));
}

void zoom(World& w, double k) {
    View& v = w.view();
    double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    double nw = std::clamp(v.w * k, 240.0, 1440.0);
    // Height follows from the limited width, so the 480 to 800 proportion holds at both limits.
    double nh = nw * 800.0 / 480.0;
    v.w = nw;
    v.h = nh;
    v.x = cx - nw / 2;
    v.y = cy - nh / 2;
    clamp_view(w);
}

}  // namespace

void build_demo_field(World& w) {
    art::register_art();

    KindDef bg{.name = "demo_bg", .depth = 1200};
    KindId k_bg = w.define(bg);
    w.on(k_bg, Ev::Draw, [](World& world, Instance&) {
        world.draw_image(images().find("sprite33"), 0, 0, 0, 2, 2);
    });

    KindDef piece{.name = "demo_piece", .depth = -1, .make_vars = [] { return std::make_unique<PieceVars>(); }};
    KindId k_piece = w.define(piece);
    w.on(k_piece, Ev::DrawEnd, [](World& world, Instance& i) {
        auto& v = i.v<PieceVars>();
        if (!v.element) return;
        // Colour, alpha and alignment stay in force between draws, so each label sets all four.
        world.set_color(kWhite);
        world.set_alpha(1);
        world.set_halign(HAlign::Center);
        world.set_valign(VAlign::Middle);
        world.draw_text(Font::font02, v.element->name_ru, i.x, i.y + 50);
        world.draw_text(Font::font02, v.element->name_en, i.x, i.y + 68);
    });

    KindDef folder{.name = "demo_folder", .depth = -2};
    KindId k_folder = w.define(folder);
    w.on(k_folder, Ev::Draw, [](World& world, Instance& i) {
        world.draw_self(i);
        // The look depends only on whether the instance id is even; it does not tell whether
        // pieces are laid out.
        bool open = (i.id % 2) == 0;
        world.draw_image(images().find(open ? "sprite147" : "sprite146"), 0, i.x, i.y - 90);
    });

    KindDef lines{.name = "demo_lines", .depth = 5};
    KindId k_lines = w.define(lines);
    // The kind id is captured by value because the handler outlives this function's locals.
    w.on(k_lines, Ev::Draw, [k_piece](World& world, Instance&) {
        world.set_alpha(1);
        for (Instance* p : world.instances_of(k_piece)) {
            auto& v = p->v<PieceVars>();
            // The button is looked up by id on each draw, and a piece whose button is not found
            // gets no line.
            Instance* f = world.find_id(v.folder);
            if (!f || !v.element) continue;
            world.set_color(art::category_color(v.element->category));
            world.draw_line(f->x, f->y, p->x, p->y, 8);
        }
    });

    KindDef camera{.name = "demo_camera", .depth = -60, .make_vars = [] { return std::make_unique<CameraVars>(); }};
    KindId k_camera = w.define(camera);
    w.on(k_camera, Ev::Create, [](World& world, Instance& i) {
        auto& v = i.v<CameraVars>();
        ParticleWorld& pw = world.particles();
        v.system = pw.system_create(-10);
        v.emitter = pw.emitter_create(v.system);
        v.stars = pw.type_create();
        ParticleType& s = pw.type(v.stars);
        s.shape = PartShape::Star;
        s.size_min = 0.1, s.size_max = 0.29, s.size_incr = 0.011;
        s.colors = 3, s.color[0] = rgb(184, 81, 188), s.color[1] = rgb(128, 102, 78), s.color[2] = rgb(224, 249, 219);
        // Alpha stays near 0.79 and 0.76, then drops to 0.04, so a star fades out instead of
        // vanishing at once.
        s.alphas = 3, s.alpha[0] = 0.79, s.alpha[1] = 0.76, s.alpha[2] = 0.04;
        s.speed_min = 4.76, s.speed_max = 8.61, s.speed_incr = 0.15;
        s.dir_min = 0, s.dir_max = 359;
        s.orient_min = 54, s.orient_max = 192, s.orient_incr = 0.4, s.orient_relative = true;
        s.additive = true;
        s.life_min = 32, s.life_max = 68;
        v.flares = pw.type_create();
        ParticleType& f = pw.type(v.flares);
        f.shape = PartShape::Flare;
        f.size_min = 0.1, f.size_max = 0.6;
        f.xscale = 2.26, f.yscale = 3.34;
        f.colors = 3, f.color[0] = rgb(0, 0, 255), f.color[1] = rgb(47, 96, 185), f.color[2] = rgb(0, 72, 106);
        f.alphas = 3, f.alpha[0] = 0.75, f.alpha[1] = 0.75, f.alpha[2] = 0.08;
        f.speed_min = 7, f.speed_max = 9;
        f.dir_min = 0, f.dir_max = 359, f.dir_incr = 1;
        f.orient_min = 22, f.orient_max = 133, f.orient_incr = 0.4, f.orient_relative = true;
        f.additive = true;
        f.life_min = 5, f.life_max = 25;
    });
    w.on(k_camera, Ev::PressAny, [](World& world, Instance& i) {
        auto& v = i.v<CameraVars>();
        v.panning = true;
        // Display coordinates are used because room coordinates shift with the view, which would
        // feed the pan back into itself.
        v.press_sx = world.pointer().sx;
        v.press_sy = world.pointer().sy;
        v.view_x0 = world.view().x;
        v.view_y0 = world.view().y;
    });
    w.on(k_camera, Ev::ReleaseAny, [](World&, Instance& i) { i.v<CameraVars>().panning = false; });
    w.on(k_camera, Ev::WheelUp, [](World& world, Instance&) { zoom(world, 0.9); });
    w.on(k_camera, Ev::WheelDown, [](World& world, Instance&) { zoom(world, 1 / 0.9); });
    w.on(k_camera, Ev::Step, [k_folder](World& world, Instance& i) {
        auto& v = i.v<CameraVars>();
        if (v.panning && world.left_held()) {
            View& view = world.view();
            // Measured from the press, not from the last step, so clamping at an edge adds no
            // drift. With a view 480 wide on a display 960 wide, a 100 pixel drag moves the view
            // 50.
            view.x = v.view_x0 - (world.pointer().sx - v.press_sx) * view.w / world.display_w();
            view.y = v.view_y0 - (world.pointer().sy - v.press_sy) * view.h / world.display_h();
            clamp_view(world);
        }
        ParticleWorld& pw = world.particles();
        ++v.tick;
        // Star sparkles at the folder buttons in turn, blue flares at the primary one, and a
        // burst under the pointer while it is held.
        auto folders = world.instances_of(k_folder);
        // The guard also keeps the modulo below from dividing by zero.
        if (!folders.empty()) {
            Instance* f = folders[static_cast<size_t>(v.tick) % folders.size()];
            // Equal bounds shrink the region to a point. The one emitter serves all three effects,
            // so its region must be set before each burst.
            pw.emitter_region(v.system, v.emitter, f->x, f->x, f->y, f->y);
            pw.emitter_burst(v.system, v.emitter, v.stars, 3);
        }
        // Looked up by name at run time, since this kind is defined only after the handler is
        // installed.
        if (Instance* p = world.first(world.kind("demo_primary"))) {
            pw.emitter_region(v.system, v.emitter, p->x, p->x, p->y, p->y);
            pw.emitter_burst(v.system, v.emitter, v.flares, 2);
        }
        if (world.left_held()) {
            pw.emitter_region(v.system, v.emitter, world.mouse_x(), world.mouse_x(), world.mouse_y(), world.mouse_y());
            pw.emitter_burst(v.system, v.emitter, v.stars, 2);
        }
    });
    w.on(k_camera, Ev::DrawEnd, [](World& world, Instance&) {
        const View& v = world.view();
        // The overlay grows with the view, so it keeps its size on the display: a view 960 by 1600
        // gives a scale of 2 on both axes.
        double kx = v.w / 480.0, ky = v.h / 800.0;
        // Turns fractions of the view into room coordinates; (0.5, 0.9) is the middle, nine tenths
        // of the way down.
        auto at = [&](double fx, double fy) { return std::pair{v.x + fx * v.w, v.y + fy * v.h}; };
        auto icon = [&](const char* name, double fx, double fy) {
            auto [x, y] = at(fx, fy);
            world.draw_image(images().find(name), 0, x, y, kx, ky);
        };
        icon("spr_object39", 0.92, 0.05);
        icon("spr_object411", 0.92, 0.15);
        icon("spr_object4111", 0.92, 0.25);
        icon("spr_object41", 0.08, 0.95);
        icon("spr_object40", 0.5, 0.9);
        world.set_halign(HAlign::Center);
        world.set_valign(VAlign::Middle);
        auto [ax, ay] = at(0.5, 0.9);
        world.set_color(kWhite);
        world.draw_text(Font::font01, "Основной элемент: Земля", ax, ay - 0.35 * v.h, kx, ky);
        world.draw_text(Font::font01, "Main Element: Earth", ax, ay - 0.31 * v.h, kx, ky);
        // The dark copies lie 0.004 of the view height below the white ones, 3.2 units at height
        // 800, and are drawn first so that the white text covers them. The numbers are fixed text,
        // not counted from the pieces.
        auto [sx, sy] = at(0.44, 0.054);
        world.set_color(rgb(5, 40, 20));
        world.draw_text(Font::font011, "9", sx, sy, kx, ky);
        world.set_halign(HAlign::Left);
        world.draw_text(Font::font011, "/131", at(0.49, 0.054).first, sy, kx, ky);
        world.set_color(kWhite);
        world.draw_text(Font::font011, "/131", at(0.49, 0.05).first, at(0.49, 0.05).second, kx, ky);
        world.set_halign(HAlign::Center);
        world.draw_text(Font::font011, "9", at(0.44, 0.05).first, at(0.44, 0.05).second, kx, ky);
        world.draw_text(Font::font011, "1", at(0.085, 0.045).first, at(0.085, 0.045).second, kx, ky);
        world.draw_text(Font::font021, "Ты можешь масштабировать экран щипком#и передвигать его пальцем!",
                        at(0.5, 0.62).first, at(0.5, 0.62).second, kx, ky);
        world.draw_text(Font::font021, "You can scale the screen with a pinch#and move it with your finger!",
                        at(0.5, 0.7).first, at(0.5, 0.7).second, kx, ky);
    });

    // The primary-substance folder button is its own kind so that the flares find it.
    KindDef primary{.name = "demo_primary", .parent = "demo_folder", .depth = -2};
    // Has no handlers of its own; the folder drawing comes through the parent.
    w.define(primary);

    RoomDef room;
    room.name = "demo_field";
    room.w = static_cast<int>(kCell * 3);
    room.h = static_cast<int>(kCell * 3);
    // Centres the 480 by 800 view on the middle cluster at (990, 990), giving a corner at (750,
    // 590).
    room.view = View{kCell * 1.5 - 240, kCell * 1.5 - 400, 480, 800};
    room.instances = {{"demo_bg", 0, 0}, {"demo_lines", 0, 0}};
    room.on_enter = [k_piece](World& world) {
        auto spot = spots();
        for (int c = 0; c < 9; ++c) {
            // For c = 5, column 2 and row 1 give the centre (1650, 990).
            double cx = kCell / 2 + kCell * (c % 3), cy = kCell / 2 + kCell * (c / 3);
            bool is_primary = std::string(kFolders[c]) == "object12";
            Instance* f = world.create(is_primary ? "demo_primary" : "demo_folder", cx, cy);
            if (!f) continue;
            f->image = images().find(std::string("spr_") + kFolders[c]);
            size_t n = 0;
            for (const auto& e : pieces::elements()) {
                // An element joins the cluster whose button name equals its category; those beyond
                // the last spot are left out.
                if (std::string(e.category) != kFolders[c] || n >= spot.size()) continue;
                auto [dx, dy] = spot[n++];
                Instance* p = world.create(k_piece, cx + dx * kGrid, cy + dy * kGrid);
                if (!p) continue;
                p->image = images().find(art::piece_image_name(e.object));
                auto& v = p->v<PieceVars>();
                // Set after create returns, so a piece's variables are still at their defaults
                // while it is being created.
                v.element = &e;
                v.folder = f->id;
            }
        }
        world.create("demo_camera", 0, 0);
    };
    w.add_room(std::move(room));
    // The room must be added before it can be started by name, and every kind it names is defined
    // by now.
    w.start("demo_field");
}

}  // namespace demo
