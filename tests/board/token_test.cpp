#include "board/token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/camera.h"
#include "board/field.h"
#include "board_fixture.h"

using board_test::BoardFixture;
using board_test::tv;
using plat::DrawCall;
using plat::Ev;
using plat::Instance;
using plat::World;

namespace {

class TokenTest : public BoardFixture {
protected:
    void SetUp() override { testing_support::box_image("tb_box20", 20, 20); }

    // A token kind of 20 x 20 that separates from the kinds given (instead of the 140).
    plat::KindId box_token(const std::string& name, bool solid = false) {
        return world.define({.name = name, .parent = "roditel", .image = "tb_box20", .solid = solid});
    }
};

}  // namespace

// One press, a held frame and a release over a folder button, phase by phase as seen after
// each frame; the controller keeps its variables through its inert form.
TEST_F(TokenTest, DragTimelineOverPressHoldAndRelease) {
    define_part01();
    field({{"part01", 0, 0}, {"pan_zoom", 0, 0}});
    g().rus = 1;
    g().eng = 1;
    Instance* cam = first("pan_zoom");
    cam->v<board::CameraVars>().w2 = 480;
    Instance* b = make("object12", 240, 500);
    world.frame();
    ASSERT_EQ(b->depth, 0);

    struct Frame {
        const char* what;
        int c, go, click;
        double x, y, depth;
        const char* camera;
        int labels, bursts;
    };
    const Frame want[] = {
        {"press", 0, 1, 1, 250, 510, board::kHeldDepth, "object11", 2, 1},
        {"held", 0, 1, 1, 300, 560, board::kHeldDepth, "object11", 2, 2},
        {"release", 1, 0, 0, 300, 560, board::kRestDepth, "pan_zoom", 2, 3},
        {"after", 1, 0, 0, 300, 560, board::kRestDepth, "pan_zoom", 0, 3},
    };
    for (const Frame& f : want) {
        SCOPED_TRACE(f.what);
        std::string what = f.what;
        if (what == "press") press(250, 510);
        if (what == "held") move(300, 560);
        if (what == "release") release(300, 560);
        world.frame();
        EXPECT_EQ(tv(b).c, f.c);
        EXPECT_EQ(tv(b).go, f.go);
        EXPECT_EQ(tv(b).click, f.click);
        EXPECT_DOUBLE_EQ(b->x, f.x);
        EXPECT_DOUBLE_EQ(b->y, f.y);
        EXPECT_EQ(b->depth, f.depth);
        EXPECT_EQ(camera(), f.camera);
        EXPECT_EQ(first(f.camera), cam);
        EXPECT_EQ(cam->v<board::CameraVars>().w2, 480);
        EXPECT_EQ(bursts(), f.bursts);
        auto texts = canvas.texts();
        ASSERT_EQ(texts.size(), static_cast<size_t>(f.labels));
        if (f.labels == 2) {
            EXPECT_EQ(texts[0]->text, "Первичная#субстанция#|");
            EXPECT_EQ(texts[1]->text, "Primary#substance#|");
            for (const DrawCall* t : texts) {
                EXPECT_DOUBLE_EQ(t->x, f.x);
                EXPECT_DOUBLE_EQ(t->y, f.y - 0.15 * 800);
                EXPECT_DOUBLE_EQ(t->xscale, 1);
                EXPECT_DOUBLE_EQ(t->yscale, 1);
                EXPECT_EQ(t->font, plat::Font::font01);
                EXPECT_EQ(t->color, plat::kWhite);
                EXPECT_EQ(t->alpha, 1);
                EXPECT_EQ(t->halign, plat::HAlign::Center);
                EXPECT_EQ(t->valign, plat::VAlign::Middle);
            }
        }
    }
    // The burst stands at the token.
    Instance* holder = first("part01");
    const auto& sys = world.particles().system(holder->v<board::PressParticleVars>().ps_01);
    ASSERT_EQ(sys.particles.size(), 3u);
    EXPECT_DOUBLE_EQ(sys.particles[1].x, 300);
    EXPECT_DOUBLE_EQ(sys.particles[1].y, 560);
}

// A release away from the held token leaves it following the bare pointer with the camera
// inert, and wheel turns are lost; the next press drops it, the next release over it frees the
// camera.
TEST_F(TokenTest, MissedReleaseLeavesTheTokenFollowingAndTheCameraInert) {
    field({{"pan_zoom", 0, 0}});
    Instance* p = make("object1", 200, 300);
    world.frame();
    press(200, 300);
    world.frame();
    move(400, 600);
    release(400, 600);  // the token still stands at (200, 300) in the pointer phase
    world.frame();
    EXPECT_EQ(tv(p).go, 1);
    EXPECT_EQ(tv(p).c, 1);
    EXPECT_EQ(camera(), "object11");
    EXPECT_DOUBLE_EQ(p->x, 400);

    move(420, 620);
    wheel(-1);
    world.frame();
    EXPECT_DOUBLE_EQ(p->x, 420);
    EXPECT_DOUBLE_EQ(p->y, 620);
    EXPECT_EQ(first("object11")->v<board::CameraVars>().w2, 480);  // the zoom step was lost

    press(420, 620);
    world.frame();
    EXPECT_EQ(tv(p).go, 0);
    EXPECT_EQ(camera(), "object11");
    release(420, 620);
    world.frame();
    EXPECT_EQ(camera(), "pan_zoom");
    move(100, 100);
    world.frame();
    EXPECT_DOUBLE_EQ(p->x, 420);
}

// A press over two overlapping tokens picks both up; separation waits for the release and
// resumes in the release frame's end step.
TEST_F(TokenTest, PressOverTwoTokensPicksUpBoth) {
    field({{"pan_zoom", 0, 0}});
    g().eng = 1;
    Instance* a = make("object1", 200, 300);
    Instance* b = make("object2", 210, 300);
    press(205, 300);
    world.frame();
    EXPECT_EQ(tv(a).go, 1);
    EXPECT_EQ(tv(b).go, 1);
    move(300, 400);
    world.frame();
    EXPECT_DOUBLE_EQ(a->x, 300);
    EXPECT_DOUBLE_EQ(b->x, 300);
    ASSERT_EQ(canvas.texts().size(), 2u);
    EXPECT_EQ(canvas.texts()[0]->text, "Earth#|");
    EXPECT_EQ(canvas.texts()[1]->text, "Water#|");
    release(300, 400);
    world.frame();
    EXPECT_EQ(tv(a).go, 0);
    EXPECT_EQ(tv(b).go, 0);
    EXPECT_GT(std::abs(a->x - b->x), 0);  // separated in this frame's end step
}

// A second instance of a kind is put back on the first at every step and shows its label
// there. Separated, the two drift: the first steps right by 8 px (its direction is taken from
// itself), the second 8 px left of it.
TEST_F(TokenTest, SecondInstanceOfAKindStaysOnTheFirst) {
    field();
    g().eng = 1;
    Instance* one = make("object3", 100, 100);
    Instance* two = make("object3", 300, 500);
    press(400, 700);
    world.frame();
    EXPECT_DOUBLE_EQ(two->x, 100);
    EXPECT_DOUBLE_EQ(two->y, 100);
    release(400, 700);
    world.frame();
    EXPECT_DOUBLE_EQ(one->x, 108);
    EXPECT_DOUBLE_EQ(two->x, 92);
    world.frame();
    EXPECT_DOUBLE_EQ(one->x, 116);
    EXPECT_DOUBLE_EQ(two->x, 100);
    press(one->x, one->y);  // picks up both
    move(200, 300);
    world.frame();
    ASSERT_EQ(canvas.texts().size(), 2u);
    for (const DrawCall* t : canvas.texts()) {
        EXPECT_DOUBLE_EQ(t->x, 200);
        EXPECT_DOUBLE_EQ(t->y, 300 - 120);
    }
}

// Without a press-particle holder the labels are still drawn.
TEST_F(TokenTest, NoParticleHolderStillShowsTheLabel) {
    field();
    g().rus = 1;
    Instance* p = make("object1", 200, 300);
    press(200, 300);
    world.frame();
    EXPECT_EQ(tv(p).click, 1);
    ASSERT_EQ(canvas.texts().size(), 1u);
    EXPECT_EQ(canvas.texts()[0]->text, "Земля#|");
}

TEST_F(TokenTest, CreateSetsCooldownAndTextScaleAndStepsLowerIt) {
    field();
    g().vidx = 240;
    g().vidy = 400;
    Instance* a = make("object1", 100, 100);
    EXPECT_EQ(g().otkat, board::kTokenCooldown);
    EXPECT_DOUBLE_EQ(tv(a).txpart, 1.0 / 240);
    make("object2", 300, 100);
    make("object4", 100, 400);
    world.frame();
    EXPECT_EQ(g().otkat, 7);  // three tokens, three steps
    world.frame();
    world.frame();
    EXPECT_EQ(g().otkat, 1);
    world.frame();
    EXPECT_EQ(g().otkat, 0);  // not below 0
    g().vidx = 0;  // not set yet: the current view width serves
    EXPECT_DOUBLE_EQ(tv(make("object13", 300, 400)).txpart, 1.0 / 480);
}

TEST(PointDirection, CounterClockwiseWithYDown) {
    EXPECT_DOUBLE_EQ(board::point_direction(0, 0, 10, 0), 0);
    EXPECT_DOUBLE_EQ(board::point_direction(0, 0, 0, -10), 90);
    EXPECT_DOUBLE_EQ(board::point_direction(0, 0, -10, 0), 180);
    EXPECT_DOUBLE_EQ(board::point_direction(0, 0, 0, 10), 270);
    EXPECT_DOUBLE_EQ(board::point_direction(5, 5, 5, 5), 0);
}

// --- Separation ------------------------------------------------------------------------------

namespace {

// Two 20 x 20 token kinds that separate from each other (in place of the 140 kinds).
struct BoxField : board_test::Field {
    plat::KindId ta, tb;
    BoxField() {
        testing_support::box_image("tb_box20", 20, 20);
        testing_support::box_image("tb_box10", 10, 10);
        ta = world.define({.name = "ta", .parent = "roditel", .image = "tb_box20"});
        tb = world.define({.name = "tb", .parent = "roditel", .image = "tb_box20"});
        world.define({.name = "tsolid", .image = "tb_box10", .solid = true});
        std::vector<plat::KindId> kinds{ta, tb};
        for (plat::KindId k : kinds) {
            world.on(k, Ev::EndStep, [kinds](World& w, Instance& i) { board::separate(w, i, kinds); });
            world.on(k, Ev::PressAny, board::token_press_any);
            world.on(k, Ev::ReleaseAny, board::token_release_any);
        }
        field();
    }
};

}  // namespace

TEST(Separation, Cases) {
    struct Case {
        const char* what;
        bool held;        // a press held on empty ground: c is 0 in every token
        bool solid_left;  // a solid 10 x 10 at (88, 100), where A's 5 px probe lands
        double a, b;      // x of A and B after one frame
    };
    const Case cases[] = {
        {"each steps out along the direction from the other", false, false, 92, 112},
        {"nothing moves while a press is held", true, false, 100, 104},
        {"a probe point that is not free keeps A in place", false, true, 100, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxField f;
        Instance* a = f.world.create(f.ta, 100, 100);
        Instance* b = f.world.create(f.tb, 104, 100);
        if (c.solid_left) f.world.create("tsolid", 88, 100);
        if (c.held) f.press(400, 700);
        f.world.frame();
        EXPECT_DOUBLE_EQ(a->x, c.a);
        EXPECT_DOUBLE_EQ(b->x, c.b);
        EXPECT_NEAR(a->y, 100, 1e-9);
        EXPECT_NEAR(b->y, 100, 1e-9);
    }
}

// The direction comes from the first instance of the overlapped kind, not from the instance
// that is overlapped.
TEST(Separation, DirectionFromTheFirstInstanceOfTheKind) {
    BoxField f;
    f.world.create(f.ta, 300, 100);              // first of ta, far to the right
    Instance* t2 = f.world.create(f.ta, 100, 100);
    Instance* x = f.world.create(f.tb, 104, 100);
    f.world.frame();
    EXPECT_DOUBLE_EQ(t2->x, 92);  // away from x
    EXPECT_DOUBLE_EQ(x->x, 96);   // away from (300, 100): to the left, into t2
}

// With only one instance per kind, a token overlapping two kinds moves once per kind.
TEST(Separation, OncePerOverlappedKind) {
    BoxField f;
    plat::KindId tc = f.world.define({.name = "tc", .parent = "roditel", .image = "tb_box20"});
    std::vector<plat::KindId> kinds{f.ta, f.tb, tc};
    Instance* x = f.world.create(tc, 100, 100);
    f.world.create(f.ta, 100, 90);  // above: pushes x down first
    f.world.create(f.tb, 88, 108);  // left: then right
    board::separate(f.world, *x, kinds);
    EXPECT_NEAR(x->x, 108, 1e-9);
    EXPECT_NEAR(x->y, 108, 1e-9);
}

// Two folder buttons apart by 4 px: 8 px in the step and 8 more in the end step, each.
TEST_F(TokenTest, FolderButtonsSeparateInTheStepAndAgainInTheEndStep) {
    field();
    Instance* a = make("object121", 1000, 1000);
    Instance* b = make("object123", 1004, 1000);
    press(400, 700);  // hold everything while the toggles go up to their places
    world.frame();
    release(400, 700);
    world.frame();
    EXPECT_NEAR(a->x, 984, 1e-9);
    EXPECT_NEAR(b->x, 1020, 1e-9);
}

// --- Push ------------------------------------------------------------------------------------

TEST_F(TokenTest, PushStripsMoveATouchingToken20PerInstance) {
    std::vector<plat::Placement> placed;
    for (const board::PushStrip& s : board::push_strips()) placed.push_back({s.kind, s.x, s.y});
    field(placed);
    plat::KindId t = box_token("tt");
    const double W = board::kFieldW, H = board::kFieldH;
    struct Case {
        double x, y, dx, dy;
    };
    const Case cases[] = {
        {500, 5, 0, 20},       // top edge: down
        {5, 500, 20, 0},       // left edge: right
        {W - 5, 500, -20, 0},  // right edge: left
        {500, H - 5, 0, -20},  // bottom edge: up
        {5, 5, 20, 20},        // a corner: two strips
    };
    for (const Case& c : cases) {
        Instance* i = world.create(t, c.x, c.y);
        world.frame();
        EXPECT_DOUBLE_EQ(i->x, c.x + c.dx);
        EXPECT_DOUBLE_EQ(i->y, c.y + c.dy);
        world.destroy(*i);
    }
    // A second instance of one strip doubles the push.
    const board::PushStrip& left = board::push_strips()[1];
    ASSERT_STREQ(left.kind, board::kPushRight);
    world.create(left.kind, left.x, left.y);
    Instance* i = world.create(t, 5, 500);
    world.frame();
    EXPECT_DOUBLE_EQ(i->x, 45);
}

// A piece laid out beyond an edge is pushed back into the room.
TEST_F(TokenTest, PushStripsBringBackAPieceOutsideTheRoom) {
    field({board::field_placements().begin(), board::field_placements().end()});
    Instance* p = make("object1", -300, 500);
    frames(40);
    EXPECT_DOUBLE_EQ(p->x, 80);  // the first position whose 96 px box clears the 16 px band
}

// A held token touching a strip is drawn 20 px off the pointer and put back by each step.
TEST_F(TokenTest, HeldTokenIsPushedOffThePointerEveryFrame) {
    std::vector<plat::Placement> placed;
    for (const board::PushStrip& s : board::push_strips()) placed.push_back({s.kind, s.x, s.y});
    field(placed);
    Instance* p = make("object1", 300, 400);
    press(300, 400);
    world.frame();
    for (int n = 0; n < 3; ++n) {
        move(30, 400);
        world.frame();
        EXPECT_DOUBLE_EQ(p->x, 50);
        EXPECT_EQ(canvas.of_type(DrawCall::Type::Image).back()->x, 50);
    }
}

// --- Trail -----------------------------------------------------------------------------------

TEST_F(TokenTest, MotionTrailCopiesAndAlpha) {
    struct Mover : plat::Vars {
        double dx = 0;
    };
    auto k = world.define({.name = "mover", .image = "tb_box20",
                           .make_vars = [] { return std::make_unique<Mover>(); }});
    world.on(k, Ev::Step, [](World&, Instance& i) { i.x += i.v<Mover>().dx; });
    world.on(k, Ev::Draw, board::motion_blur);
    field();
    struct Case {
        double dx;
        size_t copies;
        double copy_alpha;
        double alpha;
    };
    // Past the bound the copies are spread along the path, however far the jump (2^31 and
    // more would overflow a counter of pixels), each as opaque as the copies at 0.05 it
    // stands for: 1 - 0.95^(dx / 32).
    const double bound = board::kMaxTrailCopies;
    const size_t most = board::kMaxTrailCopies;
    const Case cases[] = {{0, 0, 0.05, 1},
                          {0.5, 1, 0.05, 0.995},
                          {20, 20, 0.05, 0.8},
                          {bound, most, 0.05, 1 - bound / 100},
                          {bound + 0.5, most, 0.05076108, 1 - (bound + 0.5) / 100},
                          {64, most, 0.0975, 0.36},
                          {100, most, 0.14810461, 0},
                          {150, most, 0.21371607, 0},
                          {200, most, 0.27427425, 0},
                          {4000, most, 0.99835771, 0},
                          {4294967296.0, most, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Instance* i = world.create(k, 300, 300);
        i->v<Mover>().dx = c.dx;
        i->angle = 30;
        i->xscale = 2;
        i->blend = plat::rgb(255, 0, 0);
        i->alpha = 0.3;  // plays no part
        world.frame();
        auto draws = canvas.of_type(DrawCall::Type::Image);
        ASSERT_EQ(draws.size(), c.copies + 1);
        const double gap = std::max(1.0, c.dx / bound);
        double clear = 1;  // what the copies leave uncovered where they all overlap
        for (size_t n = 0; n < c.copies; ++n) {
            if (c.dx <= bound) {
                EXPECT_DOUBLE_EQ(draws[n]->alpha, c.copy_alpha);  // one copy per pixel, as ever
            } else {
                EXPECT_NEAR(draws[n]->alpha, c.copy_alpha, 1e-8);
            }
            clear *= 1 - draws[n]->alpha;
            // back toward the start, evenly
            EXPECT_NEAR(draws[n]->x, 300 + c.dx - static_cast<double>(n) * gap, 1e-9 * (1 + c.dx));
            EXPECT_NEAR(draws[n]->y, 300, 1e-9 * (1 + c.dx));
            EXPECT_EQ(draws[n]->angle, 30);
            EXPECT_EQ(draws[n]->xscale, 2);
            EXPECT_EQ(draws[n]->color, plat::rgb(255, 0, 0));
        }
        // As much as one copy at 0.05 per pixel of the move covers.
        if (c.dx > bound) {
            EXPECT_NEAR(clear, std::pow(0.95, c.dx), 1e-12);
        }
        EXPECT_NEAR(draws.back()->alpha, c.alpha, 1e-12);
        EXPECT_DOUBLE_EQ(draws.back()->x, 300 + c.dx);
        world.destroy(*i);
    }
}
