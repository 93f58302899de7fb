/*
 * Tests the game world end to end: kinds are defined, handlers attached, a room entered, input
 * queued, and then whole frames are run. Handlers usually append to a shared trace or bump a
 * captured counter, and the test compares the result with the exact expected order. Kinds must be
 * defined before a room places them by name, and input queued before a frame is seen by that
 * frame. Other tests call the geometry, activation and room functions directly. Gesture
 * recognition is tested on its own, without a world.
 */
#include "platform/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"

using plat::Ev;
using plat::Instance;
using plat::KindDef;
using plat::World;
using testing_support::box_image;
using testing_support::Fixture;

namespace {

// Variables attached to an instance and reached through v<Log>(); a kind needs a make_vars that
// builds this type before its instances are created.
struct Log : plat::Vars {
    int n = 0;
    std::string tag;
};

// A function-local static lets handlers without captures append to the same list that the test
// body reads.
std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

void record(World& w, plat::KindId k, Ev e, const std::string& what) {
    // The label is captured by value because the handler runs long after the caller's string may
    // be gone.
    w.on(k, e, [what](World&, Instance& i) {
        trace().push_back(what + ":" + std::to_string(i.id));
    });
}

class WorldTest : public ::testing::Test, public Fixture {
protected:
    void SetUp() override {
        // The trace outlives the per-test object, so entries from an earlier test would break the
        // exact comparisons.
        trace().clear();
        box_image("box20", 20, 20);
        box_image("box100", 100, 100);
        box_image("anim4", 10, 10, 4);
    }
};

}  // namespace

TEST_F(WorldTest, OneFrameRunsThePhasesInOrder) {
    auto k = world.define({.name = "k", .image = "box20"});
    for (auto [e, name] : std::vector<std::pair<Ev, std::string>>{
             {Ev::Step, "step"}, {Ev::EndStep, "endstep"}, {Ev::Draw, "draw"},
             {Ev::DrawEnd, "drawend"}, {Ev::PressAny, "press"}, {Ev::ReleaseAny, "release"},
             {Ev::WheelUp, "wheel"}, {Ev::AnimationEnd, "animend"}, {Ev::DragStart, "drag"}})
        record(world, k, e, name);
    world.on_alarm(k, 0, [](World&, Instance&) { trace().push_back("alarm"); });
    world.on_collision(k, k, [](World&, Instance&, Instance&) { trace().push_back("collision"); });
    // Boxes 20 wide at x 100 and 105 overlap, so each instance collides with the other and the
    // trace holds two collision entries.
    room({{"k", 100, 100}, {"k", 105, 100}});
    for (Instance* i : world.instances_of(k)) i->alarm[0] = 1;
    Instance* a = world.first(k);
    press(100, 100);
    // Moving 40 pixels with the button down is what produces the drag entries in the same frame as
    // the press.
    move(140, 100);
    wheel(1);
    world.frame();
    std::vector<std::string> kinds;
    // An entry without a colon makes find return npos, and substr then keeps the whole text, which
    // is how the bare "alarm" entries survive.
    for (auto& t : trace()) kinds.push_back(t.substr(0, t.find(':')));
    std::vector<std::string> want = {"alarm",   "alarm",   "press",     "press",   "wheel",
                                     "wheel",   "drag",    "drag",      "step",    "step",
                                     "collision", "collision", "endstep", "endstep", "animend",
                                     "animend", "draw",    "draw",      "drawend", "drawend"};
    EXPECT_EQ(kinds, want);
    EXPECT_EQ(trace()[0].size(), 5u);  // "alarm" carries no id
    ASSERT_NE(a, nullptr);
    trace().clear();
    release(140, 100);
    world.frame();
    // The alarms were used up in the first frame, so nothing comes before the release here.
    EXPECT_EQ(trace()[0].substr(0, 7), "release");
}

TEST_F(WorldTest, DrawAndDrawEndRunFromLargestDepthWithCreationOrderOnTies) {
    auto k = world.define({.name = "k", .image = "box20"});
    record(world, k, Ev::Draw, "d");
    record(world, k, Ev::DrawEnd, "e");
    room();
    Instance* deep = world.create(k, 0, 0);
    Instance* top = world.create(k, 0, 0);
    Instance* tie1 = world.create(k, 0, 0);
    Instance* tie2 = world.create(k, 0, 0);
    deep->depth = 100;
    top->depth = -25;
    // Equal depths leave only creation order to separate these two. The expected order is 100, 5,
    // 5, -25, and the whole draw phase ends before the draw end phase begins.
    tie1->depth = tie2->depth = 5;
    world.frame();
    auto id = [](Instance* i) { return std::to_string(i->id); };
    std::vector<std::string> want = {"d:" + id(deep), "d:" + id(tie1), "d:" + id(tie2), "d:" + id(top),
                                     "e:" + id(deep), "e:" + id(tie1), "e:" + id(tie2), "e:" + id(top)};
    EXPECT_EQ(trace(), want);
}

TEST_F(WorldTest, KindsWithoutDrawHandlerAreDrawnWithTheirOwnImage) {
    auto k = world.define({.name = "plain", .image = "box20"});
    auto hidden = world.define({.name = "hidden", .image = "box20", .visible = false});
    room({{"plain", 10, 20}, {"hidden", 0, 0}});
    Instance* i = world.first(k);
    i->alpha = 3;  // clamped
    i->xscale = 2;
    world.frame();
    // The single call belongs to "plain"; the invisible kind adds none even though it has an
    // image.
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].x, 10);
    EXPECT_EQ(canvas.calls[0].xscale, 2);
    EXPECT_EQ(canvas.calls[0].alpha, 1);
    (void)hidden;
}

TEST_F(WorldTest, SnapshotRulesForCreateDestroyAndDeactivateDuringAPhase) {
    auto k = world.define({.name = "k"});
    auto spawned = world.define({.name = "spawned"});
    record(world, spawned, Ev::Step, "spawned-step");
    record(world, spawned, Ev::EndStep, "spawned-end");
    world.on(k, Ev::Step, [&](World& w, Instance& self) {
        trace().push_back("step:" + std::to_string(self.id));
        if (self.v<Log>().tag == "killer") {
            // Index 1 is the second instance in creation order, b, which has not had its step yet
            // when a runs this.
            w.destroy(*w.instances_of(w.kind("k"))[1]);
            w.create(w.kind("spawned"), 0, 0);
        }
        if (self.v<Log>().tag == "freezer") w.deactivate_all_except(&self, {});
    });
    // Must be set before the instances below are created, since the step handler reads v<Log>() on
    // every one it visits.
    world.kind_mut(k).make_vars = [] { return std::make_unique<Log>(); };
    room();
    Instance* a = world.create(k, 0, 0);
    Instance* b = world.create(k, 0, 0);
    Instance* c = world.create(k, 0, 0);
    Instance* d = world.create(k, 0, 0);
    a->v<Log>().tag = "killer";
    c->v<Log>().tag = "freezer";
    // Keep the id now, because b must not be dereferenced once the frame has destroyed it.
    int b_id = b->id;
    world.frame();
    // b destroyed by a: skipped at once; c froze d: skipped; the new instance waits for the
    // next phase, so it gets the end step but not the step.
    std::vector<std::string> want = {"step:" + std::to_string(a->id), "step:" + std::to_string(c->id)};
    std::vector<std::string> steps;
    for (auto& t : trace())
        if (t.rfind("step:", 0) == 0) steps.push_back(t);
    EXPECT_EQ(steps, want);
    // Entries of the spawned kind begin with "spawned-", so the anchored "step:" test above skips
    // them and they are counted separately here.
    EXPECT_EQ(std::count_if(trace().begin(), trace().end(),
                            [](auto& t) { return t.rfind("spawned-step", 0) == 0; }),
              0);
    EXPECT_EQ(world.find_id(b_id), nullptr);
    EXPECT_FALSE(d->active);
    EXPECT_EQ(world.count(k), 1);  // c froze everything else; b is gone
}

TEST_F(WorldTest, DestroyHandlerSeesItselfOutOfTheCount) {
    auto k = world.define({.name = "k"});
    // Starts at -1 so that a handler that never runs fails the check; of two instances, the one
    // being destroyed no longer counts, which leaves 1.
    int seen = -1;
    world.on(k, Ev::Destroy, [&](World& w, Instance&) { seen = w.count(w.kind("k")); });
    room({{"k", 0, 0}, {"k", 0, 0}});
    world.destroy(*world.first(k));
    EXPECT_EQ(seen, 1);
}

TEST_F(WorldTest, ChildHandlersReplaceTheParentsAndTheRestIsInherited) {
    auto parent = world.define({.name = "parent", .pointer_rank = 0});
    auto child = world.define({.name = "child", .parent = "parent"});
    auto other = world.define({.name = "other", .image = "box20"});
    world.on(parent, Ev::Step, [](World&, Instance&) { trace().push_back("parent-step"); });
    world.on(parent, Ev::EndStep, [](World&, Instance&) { trace().push_back("parent-end"); });
    world.on(child, Ev::Step, [](World&, Instance&) { trace().push_back("child-step"); });
    room({{"child", 0, 0}});
    world.frame();
    // The child's step handler replaces the parent's instead of adding to it, while the end step,
    // which the child does not define, comes from the parent.
    EXPECT_EQ(trace(), (std::vector<std::string>{"child-step", "parent-end"}));
    // Queries on the parent kind find its children.
    EXPECT_TRUE(world.exists(parent));
    EXPECT_TRUE(world.is_a(child, parent));
    EXPECT_FALSE(world.exists(other));
}

TEST_F(WorldTest, ChangingKindKeepsVariablesAndSwitchesTheHandlerTable) {
    auto cam = world.define({.name = "cam", .make_vars = [] { return std::make_unique<Log>(); }});
    auto inert = world.define({.name = "inert"});
    world.on(cam, Ev::Step, [](World&, Instance& i) { ++i.v<Log>().n; });
    int created = 0, destroyed = 0;
    world.on(cam, Ev::Create, [&](World&, Instance&) { ++created; });
    world.on(cam, Ev::Destroy, [&](World&, Instance&) { ++destroyed; });
    room({{"cam", 0, 0}});
    Instance* c = world.first(cam);
    c->v<Log>().tag = "kept";
    world.frame();
    // The same instance object carries on under the new kind: its pointer and variables stay
    // valid, and neither Destroy nor Create runs.
    world.change_kind(*c, inert);
    frames(3);
    // n rose once in the frame as cam and stayed at 1 through three frames as inert, whose table
    // has no step handler.
    EXPECT_EQ(c->v<Log>().n, 1);
    EXPECT_FALSE(world.exists(cam));
    EXPECT_EQ(world.first(inert), c);
    world.change_kind(*c, cam);
    world.frame();
    EXPECT_EQ(c->v<Log>().n, 2);
    EXPECT_EQ(c->v<Log>().tag, "kept");
    EXPECT_EQ(created, 1);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(WorldTest, DeactivationKeepsTheListAndReactivationRestoresAll) {
    auto a = world.define({.name = "a"});
    auto keep = world.define({.name = "keep"});
    auto keep_child = world.define({.name = "keep_child", .parent = "keep"});
    auto overlay = world.define({.name = "overlay"});
    room({{"a", 0, 0}, {"keep", 0, 0}, {"keep_child", 0, 0}, {"overlay", 0, 0}});
    Instance* self = world.first(overlay);
    // The list names kinds and covers their children too, so keep_child stays active and
    // count(keep) is 2.
    world.deactivate_all_except(self, {keep});
    EXPECT_FALSE(world.exists(a));
    EXPECT_TRUE(world.exists(keep_child));
    EXPECT_TRUE(world.exists(overlay));
    EXPECT_EQ(world.count(keep), 2);
    world.reactivate_all();
    EXPECT_TRUE(world.exists(a));
    // With an empty list only self stays active; reactivating keep then brings back keep and
    // keep_child but leaves a frozen.
    world.deactivate_all_except(self, {});
    world.reactivate_kind(keep);
    EXPECT_EQ(world.count(keep), 2);
    EXPECT_FALSE(world.exists(a));
}

TEST_F(WorldTest, DeactivatedInstancesCountNoAlarmsAndAreNotDrawn) {
    auto k = world.define({.name = "k", .image = "box20"});
    int fired = 0;
    world.on_alarm(k, 1, [&](World&, Instance&) { ++fired; });
    room({{"k", 0, 0}});
    Instance* i = world.first(k);
    // Two counts: the first frame leaves 1, five frozen frames take nothing off, and the frame
    // after reactivation reaches 0 and fires. The slot then reads -1, meaning not running.
    i->alarm[1] = 2;
    world.frame();
    // A null first argument exempts no instance, so with the empty list everything is frozen.
    world.deactivate_all_except(nullptr, {});
    frames(5);
    EXPECT_EQ(fired, 0);
    // The first frame ran with the box active, so this check relies on the call list being emptied
    // between frames.
    EXPECT_TRUE(canvas.calls.empty());
    world.reactivate_all();
    world.frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(i->alarm[1], -1);
}

TEST_F(WorldTest, PressGoesToEveryHitInstanceWithTokensFirst) {
    world.define({.name = "roditel", .pointer_rank = 0});
    // The token has no rank of its own and takes pointer_rank 0 from its parent.
    auto token = world.define({.name = "token", .parent = "roditel", .image = "box100"});
    auto button = world.define({.name = "button", .image = "box100"});
    auto far = world.define({.name = "far", .image = "box20"});
    for (auto k : {token, button, far}) {
        record(world, k, Ev::PressOn, "on");
        record(world, k, Ev::ReleaseOn, "rel");
    }
    room();
    Instance* b = world.create(button, 100, 100);  // created first, below in depth
    Instance* t1 = world.create(token, 110, 100);
    Instance* t2 = world.create(token, 90, 100);
    world.create(far, 400, 400);
    // Depth -100 draws the button on top, and it was also created first, yet it is served last:
    // rank is compared before depth and creation order.
    b->depth = -100;
    press(100, 100);
    world.frame();
    auto id = [](Instance* i) { return std::to_string(i->id); };
    EXPECT_EQ(trace(), (std::vector<std::string>{"on:" + id(t1), "on:" + id(t2), "on:" + id(b)}));
    trace().clear();
    release(100, 100);
    world.frame();
    EXPECT_EQ(trace(), (std::vector<std::string>{"rel:" + id(t1), "rel:" + id(t2), "rel:" + id(b)}));
}

TEST_F(WorldTest, PointerPositionFollowsTheViewLive) {
    room();
    // The view is twice the size of the 480 by 800 screen, so a screen offset of 240 becomes 480
    // world units, plus the view's origin.
    world.view() = plat::View{100, 200, 960, 1600};
    move(240, 400);
    world.frame();
    EXPECT_DOUBLE_EQ(world.mouse_x(), 100 + 240 * 2);
    EXPECT_DOUBLE_EQ(world.mouse_y(), 200 + 400 * 2);
    // No frame or move follows, so the new result shows that the world position is worked out from
    // the current view on each read.
    world.view().x = 0;
    EXPECT_DOUBLE_EQ(world.mouse_x(), 480);
}

TEST_F(WorldTest, EdgesLastOneFrameAndClearInputDropsThem) {
    auto k = world.define({.name = "k"});
    int any = 0;
    world.on(k, Ev::PressOn, [](World& w, Instance&) { w.clear_input(); });
    world.on(k, Ev::PressAny, [&](World&, Instance&) { ++any; });
    room({{"k", 0, 0}});
    press(10, 10);
    world.frame();
    EXPECT_EQ(any, 1);  // k has no mask, so nothing cleared it
    // Holding is a state that lasts until release, while the press is an edge that is gone after
    // the next frame.
    EXPECT_TRUE(world.left_held());
    world.frame();
    EXPECT_FALSE(world.left_pressed());
    EXPECT_EQ(any, 1);
}

TEST(GestureRecognizer, DragAndPinchFromScriptedFingers) {
    using T = plat::PointerEvent::Type;
    using G = plat::Gesture;
    struct Case {
        const char* name;
        std::vector<plat::PointerEvent> events;
        std::vector<G> want;
    };
    // Events list type, finger, x and y. A shift of 3 by 2 pixels stays a tap, while 20 pixels
    // starts a drag, and further moves do not start it again. In the pinch case the finger
    // distance goes from 100 to 150, giving two outward steps, then down to 70, giving three
    // inward steps. One PinchEnd is expected although two fingers lift.
    std::vector<Case> cases = {
        {"tap is no drag", {{T::Down, 0, 10, 10}, {T::Move, 0, 13, 12}, {T::Up, 0, 13, 12}}, {}},
        {"mouse drag", {{T::Down, 0, 10, 10}, {T::Move, 0, 30, 10}, {T::Move, 0, 60, 10}, {T::Up, 0, 60, 10}},
         {G::DragStart, G::DragEnd}},
        {"hover never drags", {{T::Move, 0, 10, 10}, {T::Move, 0, 300, 10}}, {}},
        {"pinch out then in",
         {{T::Down, 1, 100, 100}, {T::Down, 2, 200, 100}, {T::Move, 2, 250, 100},
          {T::Move, 2, 170, 100}, {T::Up, 1, 100, 100}, {T::Up, 2, 170, 100}},
         {G::PinchStart, G::PinchOut, G::PinchOut, G::PinchIn, G::PinchIn, G::PinchIn, G::PinchEnd}},
        {"drag ends when a second finger lands",
         {{T::Down, 1, 100, 100}, {T::Move, 1, 150, 100}, {T::Down, 2, 300, 100}, {T::Up, 2, 300, 100},
          {T::Up, 1, 150, 100}},
         {G::DragStart, G::DragEnd, G::PinchStart, G::PinchEnd}},
    };
    for (const auto& c : cases) {
        // A new recognizer per case keeps fingers and drag state from carrying over; got collects
        // across all events because feed appends to it.
        plat::GestureRecognizer r;
        std::vector<G> got;
        for (const auto& e : c.events) r.feed(e, got);
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST_F(WorldTest, OnlyTheFirstFingerActsAsTheLeftButton) {
    room();
    press(10, 10, 1);
    press(300, 300, 2);
    world.frame();
    // The second finger went down at 300 in the same frame, but the pointer stays with finger 1.
    EXPECT_DOUBLE_EQ(world.mouse_x(), 10);
    release(300, 300, 2);
    world.frame();
    // Lifting finger 2 must not look like a release of the left button, which finger 1 still
    // holds.
    EXPECT_FALSE(world.left_released());
    release(12, 10, 1);
    world.frame();
    EXPECT_TRUE(world.left_held() == false);
}

TEST_F(WorldTest, OverlapNeedsPositiveAreaAndExcludesSelf) {
    auto k = world.define({.name = "k", .image = "box20"});
    room();
    Instance* a = world.create(k, 100, 100);
    // Images are centred on the position, so a covers x 90 to 110 and b covers 110 to 130.
    Instance* b = world.create(k, 120, 100);  // touching edges only
    EXPECT_EQ(world.overlap(*a, a->x, a->y, k), nullptr);
    // The position is an argument, so a is tested as if at 101, covering 91 to 111 and overlapping
    // b by one pixel, without being moved.
    EXPECT_EQ(world.overlap(*a, 101, 100, k), b);
    EXPECT_EQ(world.overlap(*a, 100, 100, k), nullptr);
    EXPECT_EQ(world.at_point(110, 100, k), b);     // inside b's left edge
    EXPECT_EQ(world.at_point(109.9, 100, k), a);   // a's box is [90, 110)
    b->xscale = 0;                                  // no area, no mask
    EXPECT_EQ(world.overlap(*a, 101, 100, k), nullptr);
}

TEST_F(WorldTest, PlaceFreeSeesOnlySolids) {
    auto k = world.define({.name = "k", .image = "box20"});
    auto wall = world.define({.name = "wall", .image = "box20", .solid = true});
    room();
    Instance* a = world.create(k, 100, 100);
    // Overlaps a by 10 pixels but is not solid, so place_free ignores it.
    world.create(k, 110, 100);
    EXPECT_TRUE(world.place_free(*a, 100, 100));
    world.create(wall, 100, 130);
    EXPECT_TRUE(world.place_free(*a, 100, 100));
    // At y 115 the box covers 105 to 125 and cuts 5 pixels into the wall, which starts at 120; at
    // y 100 it ends at 110 and is clear.
    EXPECT_FALSE(world.place_free(*a, 100, 115));
}

TEST_F(WorldTest, StepOutMovesOnePixelAtATimeToTheFirstFreeSpot) {
    auto k = world.define({.name = "k", .image = "box20"});
    room();
    Instance* a = world.create(k, 100, 100);
    // This instance is not solid, yet it blocks step_out, unlike place_free.
    world.create(k, 104, 100);  // overlap of 16 px along x
    // Left (180 degrees): free after 16 steps, more than the 8 allowed: stays at the last step.
    EXPECT_FALSE(world.step_out(*a, 180, 8));
    // A failed call does not put the instance back: eight steps of one pixel from 100 leave it at
    // 92.
    EXPECT_DOUBLE_EQ(a->x, 92);
    // Up (90 degrees, y grows downwards): free at y = 80.
    a->x = 100;
    // Moving up needs 20 steps, until the boxes only touch at y 90, which is within the limit of
    // 40.
    EXPECT_TRUE(world.step_out(*a, 90, 40));
    EXPECT_NEAR(a->y, 80, 1e-9);
    EXPECT_NEAR(a->x, 100, 1e-9);
    // Already free: no move.
    EXPECT_TRUE(world.step_out(*a, 0, 8));
    EXPECT_NEAR(a->y, 80, 1e-9);
}

TEST_F(WorldTest, CollisionHandlerRunsOncePerOverlappingInstance) {
    auto holder = world.define({.name = "holder", .image = "box100"});
    auto partner = world.define({.name = "partner", .image = "box20"});
    std::vector<int> hits;
    world.on_collision(holder, partner, [&](World&, Instance&, Instance& o) { hits.push_back(o.id); });
    room();
    world.create(holder, 100, 100);
    Instance* p1 = world.create(partner, 120, 100);
    Instance* p2 = world.create(partner, 80, 100);
    world.create(partner, 500, 500);
    Instance* gone = world.create(partner, 100, 100);
    // Placed in the middle of the holder, so only the cleared active flag keeps it out of the
    // hits.
    gone->active = false;
    world.frame();
    // The holder covers 50 to 150 on x, so both partners at 120 and 80 are inside; they are
    // reported in creation order.
    EXPECT_EQ(hits, (std::vector<int>{p1->id, p2->id}));
}

TEST_F(WorldTest, AnimationEndFiresWhenTheLastFrameIsPassed) {
    auto k = world.define({.name = "k", .image = "anim4"});
    int ends = 0;
    world.on(k, Ev::AnimationEnd, [&](World&, Instance&) { ++ends; });
    room({{"k", 0, 0}});
    // The image has four frames: three world frames advance it from 0 to 3, and the fourth passes
    // the end, fires the event and wraps to 0.
    frames(3);
    EXPECT_EQ(ends, 0);
    world.frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(world.first(k)->image_frame(), 0);
}

TEST_F(WorldTest, RoomEntryCreatesPlacedThenGameStartOnceThenEntryThenRoomStart) {
    auto k = world.define({.name = "k"});
    world.on(k, Ev::Create, [](World&, Instance&) { trace().push_back("create"); });
    world.on(k, Ev::GameStart, [](World&, Instance&) { trace().push_back("gamestart"); });
    world.on(k, Ev::RoomStart, [](World&, Instance&) { trace().push_back("roomstart"); });
    plat::RoomDef a{.name = "a", .instances = {{"k", 0, 0}, {"k", 0, 0}},
                    .on_enter = [](World&) { trace().push_back("enter"); }};
    plat::RoomDef b{.name = "b", .w = 1000, .h = 1000, .view = {0, 0, 300, 500},
                    .instances = {{"k", 0, 0}}};
    world.add_room(a);
    world.add_room(b);
    world.start();
    // Placed instances are all created before the first GameStart handler runs, and the room's own
    // on_enter comes between GameStart and RoomStart.
    EXPECT_EQ(trace(), (std::vector<std::string>{"create", "create", "gamestart", "gamestart",
                                                 "enter", "roomstart", "roomstart"}));
    trace().clear();
    world.goto_next();
    EXPECT_EQ(world.room(), 0);  // takes effect at the end of the frame
    world.frame();
    EXPECT_EQ(world.room(), 1);
    // The two instances of the first room are gone, leaving only the one placed in b.
    EXPECT_EQ(world.count(k), 1);
    EXPECT_EQ(world.view().w, 300);
    // GameStart is absent because it belongs to the start of the game, not to each room entry.
    EXPECT_EQ(trace(), (std::vector<std::string>{"create", "roomstart"}));
    world.end_game();
    // Ending is deferred like the room change, so the current frame can still finish.
    EXPECT_FALSE(world.ended());
    world.frame();
    EXPECT_TRUE(world.ended());
}

TEST_F(WorldTest, SnapRoundsToTheGrid) {
    auto k = world.define({.name = "k"});
    room({{"k", 164, 56}});
    Instance* i = world.first(k);
    // Rounding is to the nearest multiple: 164 / 110 is about 1.49 and gives 110, while 56 / 110
    // is about 0.51 and also gives 110.
    world.snap(*i, 110, 110);
    EXPECT_EQ(i->x, 110);
    EXPECT_EQ(i->y, 110);
    i->x = -60;
    world.snap(*i, 110, 110);
    // -60 / 110 is about -0.55, so the nearest multiple is -110; cutting off the fraction would
    // give 0.
    EXPECT_EQ(i->x, -110);
}

TEST_F(WorldTest, FirstIsTheEarliestActiveInstance) {
    auto k = world.define({.name = "k"});
    room();
    Instance* a = world.create(k, 0, 0);
    Instance* b = world.create(k, 0, 0);
    EXPECT_EQ(world.first(k), a);
    a->active = false;
    // An inactive instance is passed over but keeps its place, so a is first again once its flag
    // is restored.
    EXPECT_EQ(world.first(k), b);
    a->active = true;
    world.destroy(*a);
    EXPECT_EQ(world.first(k), b);
    EXPECT_EQ(world.count(k), 1);
}

TEST_F(WorldTest, AnAlarmSetByAnotherAlarmWaitsItsFullCount) {
    auto k = world.define({.name = "k"});
    std::vector<std::uint64_t> fired;
    world.on_alarm(k, 0, [&](World& w, Instance& i) {
        fired.push_back(w.frame_number());
        // Set during frame 1, this fires in frame 3. If the count also dropped in the frame that
        // set it, it would fire in frame 2.
        i.alarm[1] = 2;
    });
    world.on_alarm(k, 1, [&](World& w, Instance& i) {
        fired.push_back(w.frame_number());
        // The same rule holds for a handler that sets its own slot: 3 counts after frame 3 is
        // frame 6.
        i.alarm[1] = 3;  // re-armed by itself
    });
    room({{"k", 0, 0}});
    world.first(k)->alarm[0] = 1;
    frames(6);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{1, 3, 6}));
}
