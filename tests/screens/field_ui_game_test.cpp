// The interface among the whole game's kinds and the field's other standing instances.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/field.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "screens/field_ui.h"
#include "screens/game.h"
#include "screens/overlay.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/kinds.h"
#include "support/game_fixture.h"
#include "support/progress.h"
#include "support/fixture.h"

namespace field_ui_test {
namespace {

constexpr const char* kRoom = "field_with_interface";

// The whole game plus a field room of the test's own, already entered. The save files are written
// before the world starts, so that the game start finds them, and eng is set after the first frame
// but before the field is entered. The constructor ends with the frame that enters the field, so
// tests step further frames before looking at what its objects do.
struct Game : testing_support::Harness {
    testing_support::SaveDir saves;

    explicit Game(int saved_money = 9) {
        screens::build_game(world);
        plat::RoomDef field;
        field.name = kRoom;
        field.w = board::kFieldW;
        field.h = board::kFieldH;
        field.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        field.instances = screens::field_placements();
        world.add_room(std::move(field));
        saves.write("myini.ini", testing_support::money_file(saved_money));
        saves.write("settings.ini", testing_support::settings_for_money(saved_money));
        // A fixed seed makes random choices repeat from run to run.
        world.service<plat::Random>().seed(1);
        world.start();
        world.frame();
        state::G(world).eng = 1;
        world.goto_room(kRoom);
        world.frame();
    }

    state::Globals& g() { return state::G(world); }
    int count(const char* kind) const { return world.count(world.kind(kind)); }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }
    void tap(const char* kind) {
        plat::Instance* i = first(kind);
        ASSERT_NE(i, nullptr) << kind;
        // Pointer events are in display pixels, so the room position is taken from the view's
        // corner and scaled to 480 x 800: in a view 960 wide, an instance 80 from the left edge is
        // pressed at 40. Both events use the spot worked out before the press, even if the view
        // moves in between.
        const plat::View& v = world.view();
        const double x = (i->x - v.x) * 480 / v.w, y = (i->y - v.y) * 800 / v.h;
        world.push_input({plat::PointerEvent::Type::Down, 0, x, y, 0});
        world.frame();
        world.push_input({plat::PointerEvent::Type::Up, 0, x, y, 0});
        world.frame();
    }
};

TEST(FieldInterfaceInGame, FollowsTheMovedViewAndFreezesTokensAndCameraUnderThePauseMenu) {
    Game game;
    game.world.frame();
    const plat::View& v = game.world.view();
    plat::Instance* anchor = game.first(screens::kAnchorKind);
    ASSERT_NE(anchor, nullptr);
    EXPECT_DOUBLE_EQ(anchor->x, v.x + v.w / 2);  // the placer moved the view; the anchor followed
    // Checked before the pause so that the zeros below mean frozen, not never created.
    ASSERT_EQ(game.count("object12"), 1);
    ASSERT_EQ(game.count("pan_zoom"), 1);

    game.tap(screens::kPauseButtonKind);
    EXPECT_EQ(game.g().pause, 1);
    EXPECT_EQ(game.count("object12"), 0);
    EXPECT_EQ(game.count("pan_zoom"), 0);
    // The keeper is frozen as well, yet the globals stay readable through G. The anchor has to
    // stay active, since the interface takes its place from it.
    EXPECT_EQ(game.count(state::kKeeperKind), 0);
    EXPECT_EQ(game.count(screens::kAnchorKind), 1);

    // The exit button still answers under the pause menu, and leaving that way must clear pause as
    // well.
    game.tap(screens::kFieldExitKind);
    EXPECT_EQ(game.world.room_def().name, screens::kMainMenuRoom);
    EXPECT_EQ(game.g().pause, 0);
}

TEST(FieldInterfaceInGame, LevelReachedBeforeEntryStaysSilentAndTheNextOpensTheNotice) {
    Game game(20);  // level 2 already
    game.world.frame();
    game.world.frame();
    EXPECT_EQ(game.count(screens::kLevelNoticeKind), 0);
    EXPECT_EQ(game.count(screens::kTutorialTextKind), 0);  // nothing to teach with money 20
    // The hint counter stands at 3 although no notice has opened.
    EXPECT_EQ(game.g().podskazka, 3);

    // Money 20 opened nothing, while 26 reaches the next level: one frame is enough to open the
    // notice, move podskazka from 3 to 4 and freeze object12, as the pause menu does.
    game.g().money = game.g().score = 26;
    game.world.frame();
    EXPECT_EQ(game.count(screens::kLevelNoticeKind), 1);
    EXPECT_EQ(game.g().podskazka, 4);
    EXPECT_EQ(game.count("object12"), 0);
}

}  // namespace
}  // namespace field_ui_test
