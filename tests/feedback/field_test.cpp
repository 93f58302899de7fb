// The feedback in the whole game's field: a discovery made by dragging one piece onto another
// is announced, flashed, shaken, sparkled and committed, and the field opens with its start
// effect. The field here is the game's own, entered first.

#include "board/field.h"
#include "feedback/kinds.h"
#include "screens/game.h"
#include "../support/game_fixture.h"
#include "support/fixture.h"

namespace feedback_test {
namespace {

using Op = plat::RecordingAudio::Call::Op;

// Starts the world straight in a room of its own name that has the field's size, view and
// placements, so no other room has to be passed through.
struct Field : testing_support::Harness {
    testing_support::SaveDir saves;

    Field() {
        screens::build_game(world);
        // Seeded before the room starts, so that the choices drawn from this service repeat from
        // run to run.
        world.service<plat::Random>().seed(1);
        plat::RoomDef field;
        field.name = "feedback_field";
        field.w = board::kFieldW;
        field.h = board::kFieldH;
        field.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        field.instances = screens::field_placements();
        world.add_room(std::move(field));
        world.start("feedback_field");
        state::G(world).eng = 1;
    }
    state::Globals& g() { return state::G(world); }
    int count(const char* kind) { return world.count(world.kind(kind)); }
    // Pointer input is given in display units, so a room position loses the view's origin and is
    // scaled by display over view. With a view 480 wide at x 100 on a display 960 wide, room x 340
    // becomes (340 - 100) * 960 / 480 = 480.
    double sx(double x) const { return (x - world.view().x) * world.display_w() / world.view().w; }
    double sy(double y) const { return (y - world.view().y) * world.display_h() / world.view().h; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
};

TEST(FeedbackInTheField, DiscoveryIsAnnouncedMarkedAndCommitted) {
    Field f;
    f.frames(50);
    EXPECT_EQ(f.audio.count(Op::Play, plat::Sound::sound2), 1);
    EXPECT_EQ(f.audio.count(Op::Loop, plat::Sound::sound1), 1);
    EXPECT_EQ(f.count(feedback::kStartEffectKind), 0);

    // Earth lying in the view away from the folder button, horns dragged onto it.
    const plat::View v = f.world.view();
    // The pieces lie 350 units apart in one column, so the drag is purely vertical.
    const double ex = v.x + 100, ey = v.y + 250, hx = v.x + 100, hy = v.y + 600;
    f.world.create("object1", ex, ey);
    f.world.create("object14", hx, hy);
    f.world.create(feedback::kHintKind, 0, 0);
    // The drag needs otkat back at 0 after the pieces are created; the assertion stops the test
    // here if it is not.
    f.frames(20);
    ASSERT_EQ(f.g().otkat, 0);
    f.world.push_input({plat::PointerEvent::Type::Down, 0, f.sx(hx), f.sy(hy), 0});
    f.frames(1);
    // Six steps of about 58 units each, the last exactly on Earth. sx and sy read the view anew at
    // each step, so the pointer keeps its place in the room even if the view moves.
    for (int i = 1; i <= 6; ++i) {
        f.world.push_input(
            {plat::PointerEvent::Type::Move, 0, f.sx(hx + (ex - hx) * i / 6), f.sy(hy + (ey - hy) * i / 6), 0});
        f.frames(1);
    }
    // Taken before the release, because the shake that follows moves the view.
    const double y_before = f.world.view().y;
    f.world.push_input({plat::PointerEvent::Type::Up, 0, f.sx(ex), f.sy(ey), 0});
    f.frames(1);

    ASSERT_EQ(f.g().flag("kozel"), 1);
    EXPECT_EQ(f.count(feedback::kHintKind), 0);
    EXPECT_EQ(f.count(feedback::kAnnouncementKind), 1);
    EXPECT_EQ(f.count(feedback::kFlashKind), 1);
    EXPECT_EQ(f.count(feedback::kShakeKind), 1);
    EXPECT_EQ(f.count(feedback::kSparkleEmitterKind), 1);
    bool named = false;
    for (const plat::DrawCall* c : f.canvas.texts()) named |= c->text == "Goat" && c->font == plat::Font::font0;
    EXPECT_TRUE(named);

    // Counting the release frame as the first, the flag is still 1 after frame 33 and turns 2 in
    // frame 34, when the effects are gone too.
    f.frames(32);
    EXPECT_EQ(f.g().flag("kozel"), 1);
    f.frames(1);
    EXPECT_EQ(f.g().flag("kozel"), 2);
    EXPECT_EQ(f.count(feedback::kAnnouncementKind), 0);
    EXPECT_EQ(f.count(feedback::kFlashKind), 0);
    EXPECT_EQ(f.count(feedback::kSparkleEmitterKind), 0);
    EXPECT_EQ(f.count(feedback::kShakeKind), 0);
    EXPECT_EQ(f.world.view().y, y_before + 8);
    // The file stores the element's code from lvcode, not the flag's value.
    EXPECT_NE(f.saves.read("settings.ini").find("level_89=" + f.g().lvcode[89]), std::string::npos);
}

}  // namespace
}  // namespace feedback_test
