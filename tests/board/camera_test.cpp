#include "board/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/anchor.h"
#include "board/folders.h"
#include "board_fixture.h"
#include "screens/menus.h"

using board::CameraVars;
using board_test::BoardFixture;
using plat::Instance;

namespace {

class CameraTest : public BoardFixture {
protected:
    CameraVars& cam() { return first(camera().c_str())->v<CameraVars>(); }
    plat::View& view() { return world.view(); }
    // A one-finger drag from (sx, sy) by (dx, dy) display pixels, released in the last frame.
    void drag(double sx, double sy, double dx, double dy) {
        press(sx, sy);
        world.frame();
        move(sx, sy + 10);  // past the drag threshold: the grab point is taken here
        world.frame();
        move(sx + dx, sy + 10 + dy);
        world.frame();
        release(sx + dx, sy + 10 + dy);
        world.frame();
    }
};

}  // namespace

TEST_F(CameraTest, ZoomStepGuards) {
    field({{"pan_zoom", 0, 0}});
    struct Case {
        double w2, h2;
        bool in;
        double want_w2, want_h2;
    };
    const Case cases[] = {
        {480, 800, true, 480, 800},      // at the smallest target nothing happens
        {480, 800, false, 528, 878},
        {528, 878, true, 480, 800},
        {1440, 2360, false, 1440, 2360},  // at the largest target nothing happens
        {1392, 2282, false, 1440, 2360},
        {500, 800, true, 452, 722},       // off the grid: one step past the bound
        {board::kFieldW, 800, true, board::kFieldW, 800},  // the room's width locks the zoom
        {board::kFieldW, 800, false, board::kFieldW, 800},
    };
    for (const Case& c : cases) {
        CameraVars v;
        v.w2 = c.w2;
        v.h2 = c.h2;
        if (c.in) board::zoom_in(world, v);
        else board::zoom_out(world, v);
        EXPECT_EQ(v.w2, c.want_w2) << c.w2 << (c.in ? " in" : " out");
        EXPECT_EQ(v.h2, c.want_h2) << c.w2 << (c.in ? " in" : " out");
    }
}

// One zoom-out step from 480 x 800 eases over ten frames, a third of the gap each, at five
// thirds of the width in height, and snaps to 528 x 878 in the eleventh.
TEST_F(CameraTest, EasingSeriesFrom480To528) {
    field({{"pan_zoom", 0, 0}});
    wheel(-1);
    for (int n = 1; n <= 10; ++n) {
        world.frame();
        double w = 528 - 48 * std::pow(2.0 / 3.0, n);
        EXPECT_NEAR(view().w, w, 1e-9) << n;
        EXPECT_NEAR(view().h, w / 3 * 5, 1e-9) << n;
        EXPECT_EQ(view().hborder, std::trunc(view().h / 2));
        EXPECT_EQ(view().vborder, std::trunc(view().w / 2));
    }
    EXPECT_NEAR(view().h, 878.6, 0.05);
    world.frame();
    EXPECT_EQ(view().w, 528);
    EXPECT_EQ(view().h, 878);
    EXPECT_EQ(view().x, 0);  // the zoom moves no corner
    EXPECT_EQ(view().y, 0);
}

TEST_F(CameraTest, PinchZoomsLikeTheWheel) {
    field({{"pan_zoom", 0, 0}});
    press(200, 400, 1);
    press(280, 400, 2);
    world.frame();
    move(232, 400, 2);  // 80 px apart, now 32: two pinch-in steps
    world.frame();
    EXPECT_EQ(cam().w2, 576);
    move(312, 400, 2);  // 112 px apart: three pinch-out steps, the last one at the bound
    world.frame();
    EXPECT_EQ(cam().w2, 480);
}

// After a pinch, the finger left down pans, whichever of the two was lifted first: the view
// follows it, and its release ends the drag.
TEST_F(CameraTest, FingerLeftAfterAPinchPans) {
    struct Case {
        const char* what;
        int lifted, left;
        double x, y;  // where the finger left down stands
    };
    const Case cases[] = {
        {"first finger lifted", 1, 2, 300, 400},
        {"second finger lifted", 2, 1, 180, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board_test::Field f;
        f.field({{"pan_zoom", 0, 0}});
        f.world.view().x = 1000;
        f.world.view().y = 1000;
        f.press(200, 400, 1);
        f.press(280, 400, 2);
        f.world.frame();
        f.move(180, 400, 1);  // 120 px apart: a pinch out
        f.move(300, 400, 2);
        f.world.frame();
        f.release(c.left == 1 ? 300 : 180, 400, c.lifted);
        f.world.frame();
        for (int n = 1; n <= 4; ++n) {
            f.move(c.x - 50 * n, c.y + 50 * n, c.left);
            f.world.frame();
        }
        // The grab point is taken past the drag threshold, 50 px along; the last 150 px pan.
        EXPECT_DOUBLE_EQ(f.world.view().x, 1150);
        EXPECT_DOUBLE_EQ(f.world.view().y, 850);
        f.release(c.x - 200, c.y + 200, c.left);
        f.world.frame();
        EXPECT_EQ(f.first("pan_zoom")->v<CameraVars>().dragging, 0);
    }
}

TEST_F(CameraTest, PanKeepsTheGrabPointUnderThePointerWithinTheRoom) {
    const double W = board::kFieldW, H = board::kFieldH;
    struct Case {
        double vx, vy, dx, dy, want_x, want_y;
    };
    const Case cases[] = {
        {1000, 1000, -100, -50, 1100, 1050},
        {0, 0, 100, 100, 0, 0},                          // left and top edges
        {W - 480, H - 800, -100, -100, W - 480, H - 800},  // right and bottom edges
        {30, 1000, 100, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        board_test::Field f;
        f.field({{"pan_zoom", 0, 0}});
        f.world.view().x = c.vx;
        f.world.view().y = c.vy;
        f.press(240, 400);
        f.world.frame();
        f.move(240, 410);
        f.world.frame();
        f.move(240 + c.dx, 410 + c.dy);
        f.world.frame();
        EXPECT_DOUBLE_EQ(f.world.view().x, c.want_x) << c.vx << "," << c.vy;
        EXPECT_DOUBLE_EQ(f.world.view().y, c.want_y) << c.vx << "," << c.vy;
        f.release(240 + c.dx, 410 + c.dy);
        f.world.frame();
        EXPECT_EQ(f.first("pan_zoom")->v<CameraVars>().dragging, 0);
    }
}

// A zoom out at the right edge reaches past the room until the next pan clamps it.
TEST_F(CameraTest, NoClampAfterAZoomUntilTheNextPan) {
    field({{"pan_zoom", 0, 0}});
    view().x = board::kFieldW - 480;
    wheel(-1);
    frames(11);
    EXPECT_EQ(view().w, 528);
    EXPECT_EQ(view().x, board::kFieldW - 480);
    drag(240, 400, 0, 0);
    EXPECT_EQ(view().x, board::kFieldW - 528);
}

// Held by a token, the controller is `object11`: no easing, wheel and drags lost; released, it
// carries on toward the same target.
TEST_F(CameraTest, InertCameraLosesWheelAndDragAndResumes) {
    field({{"pan_zoom", 0, 0}});
    Instance* p = make("object1", 240, 400);
    wheel(-1);
    world.frame();
    double eased = view().w;
    EXPECT_NEAR(eased, 496, 1e-9);
    press(240, 400);
    world.frame();
    EXPECT_EQ(camera(), "object11");
    EXPECT_EQ(view().w, eased);
    wheel(-1);
    move(240, 300);  // a drag gesture as well
    world.frame();
    move(240, 200);
    world.frame();
    EXPECT_EQ(view().w, eased);
    EXPECT_EQ(view().x, 0);
    EXPECT_EQ(cam().w2, 528);
    EXPECT_EQ(cam().dragging, 0);
    release(p->x, p->y);
    world.frame();
    EXPECT_EQ(camera(), "pan_zoom");
    frames(12);
    EXPECT_EQ(view().w, 528);
}

// The placer puts itself 240 x 410 from the view's corner, less the last pointer position,
// with no clamp; the room start records the view size.
TEST_F(CameraTest, PlacerTakesTheLastPointerIntoItsPlacement) {
    plat::RoomDef menu;
    menu.name = "menu";
    world.add_room(menu);
    plat::RoomDef r;
    r.name = "field";
    r.w = board::kFieldW;
    r.h = board::kFieldH;
    r.view = plat::View{0, 0, 480, 800};
    r.instances = {{"centr", board::kCentreX, board::kCentreY}, {"pan_zoom", 0, 0}};
    world.add_room(r);
    world.start("menu");
    g().vidx = 1;
    g().vidy = 1;
    move(100, 200);
    world.frame();
    world.goto_room("field");
    world.frame();
    EXPECT_EQ(view().x, board::kCentreX - 240 - 100);
    EXPECT_EQ(view().y, board::kCentreY - 410 - 200);
    EXPECT_EQ(g().vidx, 480);
    EXPECT_EQ(g().vidy, 800);

    // At the room's corner, no clamp keeps the view inside.
    move(0, 0);
    world.frame();
    Instance* c = world.create(world.kind("centr"), 100, 100);
    EXPECT_EQ(view().x, -140);
    EXPECT_EQ(view().y, -310);
    world.destroy(*c);
}

// Twenty zoom-out steps reach the largest view, which the field holds.
TEST_F(CameraTest, FieldHoldsTheLargestView) {
    field({{"pan_zoom", 0, 0}});
    for (int n = 0; n < 30; ++n) {
        wheel(-1);
        world.frame();
    }
    frames(12);
    EXPECT_EQ(view().w, 1440);
    EXPECT_EQ(view().h, 2360);
    EXPECT_LE(view().w, board::kFieldW);
    EXPECT_LE(view().h, board::kFieldH);
}

// The first view, as the field's camera placer makes it from the release on the main menu's
// Play button (200 x 80) that enters the field: the primary-substance button and its toggle
// show whole for a release anywhere on Play, the spawner's whole grid for one in its middle.
TEST(CameraPlacement, FirstViewShowsTheFolderAndTheSpawnerGrid) {
    struct Case {
        const char* what;
        double px, py;
        bool whole_grid;
    };
    const double X = screens::kPlayX, Y = screens::kPlayY;
    const Case cases[] = {
        {"Play's middle", X, Y, true},
        {"Play's top left", X - 100, Y - 40, false},
        {"Play's top right", X + 100, Y - 40, false},
        {"Play's bottom left", X - 100, Y + 40, false},
        {"Play's bottom right", X + 100, Y + 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board_test::Field f;
        plat::RoomDef menu;
        menu.name = "menu";
        f.world.add_room(menu);
        plat::RoomDef r;
        r.name = "field";
        r.w = board::kFieldW;
        r.h = board::kFieldH;
        r.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        r.instances = {{"centr", board::kPlacerX, board::kPlacerY}};
        f.world.add_room(r);
        f.world.start("menu");
        f.move(c.px, c.py);
        f.world.frame();
        f.world.goto_room("field");
        f.world.frame();
        const plat::View v = f.world.view();
        auto shows = [&v](double x, double y, double half) {
            return x - half >= v.x && x + half <= v.x + v.w && y - half >= v.y && y + half <= v.y + v.h;
        };
        EXPECT_TRUE(shows(board::kCentreX, board::kCentreY, 52)) << v.x << ", " << v.y;
        EXPECT_TRUE(shows(board::kCentreX, board::kCentreY - board::kToggleLift, 22)) << v.x << ", " << v.y;
        if (!c.whole_grid) continue;
        for (const board::SpawnSpot& s : board::spawn_spots())
            EXPECT_TRUE(shows(s.x, s.y, 52)) << s.folder << " in " << v.x << ", " << v.y;
    }
}

// --- View anchoring --------------------------------------------------------------------------

TEST_F(CameraTest, ViewAnchoredImageKeepsItsScreenPlaceAndSize) {
    field();
    struct Case {
        const char* what;
        double vx, vy, vw, vh;
        double x, y, xs, ys;
    };
    const Case cases[] = {
        {"at its creation view", 0, 0, 480, 800, 120, 200, 1, 1},
        {"after a pan of 100 right", 100, 0, 480, 800, 220, 200, 1, 1},
        {"zoomed out to twice the width", 0, 0, 960, 1600, 240, 400, 2, 2},
        {"panned and zoomed", 50, 70, 528, 878, 50 + 132, 70 + 219.5, 1.1, 878.0 / 800},
    };
    Instance* a = make("object10", 120, 200);
    Instance* zero = make("object10", 0, 0);
    EXPECT_EQ(a->depth, board::kObject10Depth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view() = plat::View{c.vx, c.vy, c.vw, c.vh};
        world.frame();
        EXPECT_NEAR(a->x, c.x, 1e-9);
        EXPECT_NEAR(a->y, c.y, 1e-9);
        EXPECT_NEAR(a->xscale, c.xs, 1e-12);
        EXPECT_NEAR(a->yscale, c.ys, 1e-12);
        // At the room's corner it stays at the view's corner.
        EXPECT_DOUBLE_EQ(zero->x, c.vx);
        EXPECT_DOUBLE_EQ(zero->y, c.vy);
    }
}

// The view text scale: 1 at the reference size, 2 when the view has doubled.
TEST_F(CameraTest, TextScaleFollowsTheView) {
    field();
    g().vidx = 480;
    g().vidy = 800;
    board::TextParts p = board::text_parts(world);
    view().w = 960;
    view().h = 1600;
    EXPECT_DOUBLE_EQ(board::text_xscale(world, p.tx), 2);
    EXPECT_DOUBLE_EQ(board::text_yscale(world, p.ty), 2);
    g().vidx = -3;  // never set: the current view serves
    EXPECT_DOUBLE_EQ(board::text_parts(world).tx, 1.0 / 960);
}
