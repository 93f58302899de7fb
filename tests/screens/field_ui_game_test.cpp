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

// A room of the test's own, filled from field_placements(), so a test enters the field without
// passing through the menus.
constexpr const char* kRoom = "field_with_interface";

struct Game : testing_support::Harness {
    testing_support::SaveDir saves;

    // Nine money is the default start; a test that needs a level already reached passes more, as
    // the last one does with 20.
    explicit Game(int saved_money = 9) {
        screens::build_game(world);
        plat::RoomDef field;
        field.name = kRoom;
        field.w = board::kFieldW;
        field.h = board::kFieldH;
        field.view = plat::View{0, 0, board::kFieldViewW, board::kFieldViewH};
        field.instances = screens::field_placements();
        world.add_room(std::move(field));
        // The saves and the random seed are in place before world.start(), so two Games given the
        // same money begin alike.
        saves.write("myini.ini", testing_support::money_file(saved_money));
        saves.write("settings.ini", testing_support::settings_for_money(saved_money));
        world.service<plat::Random>().seed(1);
        world.start();
        world.frame();
        // No language button is tapped on this path, so the choice it would leave in the globals
        // is set by hand.
        state::G(world).eng = 1;
        world.goto_room(kRoom);
        world.frame();
    }

    state::Globals& g() { return state::G(world); }
    int count(const char* kind) const { return world.count(world.kind(kind)); }
    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }
    // The display position is worked out once, before the press, so the release lands on the same
    // point even if the view moves in between. A missing instance ends tap() alone; the calling
    // test runs on.
    void tap(const char* kind) {
        plat::Instance* i = first(kind);
        ASSERT_NE(i, nullptr) << kind;
        const plat::View& v = world.view();
        // The view is stretched over a 480 x 800 display: an instance in the view's middle is
        // pressed at (240, 400), whatever the view's size or place in the room.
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
    // Both counts are pinned to one first, so the zeros after the pause tap show a change and not
    // kinds that were absent all along.
    ASSERT_EQ(game.count("object12"), 1);
    ASSERT_EQ(game.count("pan_zoom"), 1);

    game.tap(screens::kPauseButtonKind);
    EXPECT_EQ(game.g().pause, 1);
    EXPECT_EQ(game.count("object12"), 0);
    EXPECT_EQ(game.count("pan_zoom"), 0);
    // The keeper leaves the count too, while the globals can still be read through g().
    EXPECT_EQ(game.count(state::kKeeperKind), 0);
    EXPECT_EQ(game.count(screens::kAnchorKind), 1);

    game.tap(screens::kFieldExitKind);
    EXPECT_EQ(game.world.room_def().name, screens::kMainMenuRoom);
    EXPECT_EQ(game.g().pause, 0);
}

// The align button moves the push strips too: pieces near each edge of the room end where they
// end without it (pushed back in where they hang past an edge or into its 16 px band, left
// alone a little further in).
TEST(FieldInterfaceInGame, AlignLeavesTheFieldsEdgesWhereTheyWere) {
    Game plain, aligned;
    plain.world.frame();
    aligned.world.frame();  // the interface follows the view the placer moved
    aligned.tap(screens::kAlignKind);
    plat::Instance* button = aligned.first("object12");
    // An ASSERT, because with an align that did nothing the loop below would compare two unaligned
    // worlds.
    ASSERT_EQ(button->x, 1760);  // the align ran: (1742, 1520) went to the grid
    ASSERT_EQ(button->y, 1540);
    const double W = board::kFieldW, H = board::kFieldH;
    struct Case {
        const char* what;
        double x, y;  // the piece's middle; its box is 96 x 96
        double want_x, want_y;
    };
    // Half a box is 48, so a middle at W - 40 reaches 8 px past the edge. The results fit pushes
    // of 20 px: the first leaves that box 12 px inside, still in the band, and a second ends at W
    // - 80. From W - 50 one push is enough. A middle at 68 leaves a 20 px gap and stays.
    const Case cases[] = {
        {"8 px past the right edge", W - 40, 1000, W - 80, 1000},
        {"8 px past the left edge", 40, 1000, 80, 1000},
        {"8 px past the top edge", 1000, 40, 1000, 80},
        {"8 px past the bottom edge", 1000, H - 40, 1000, H - 80},
        {"in a corner", W - 50, H - 50, W - 70, H - 70},
        {"20 px from the left edge", 68, 1000, 68, 1000},
        {"20 px from the top edge", 1000, 68, 1000, 68},
        {"40 px from the bottom edge", 1000, H - 88, 1000, H - 88},
        {"40 px from the right edge", W - 88, 1000, W - 88, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Game* game : {&plain, &aligned}) {
            plat::Instance* p = game->world.create(game->world.kind("object1"), c.x, c.y);
            for (int n = 0; n < 10; ++n) game->world.frame();
            EXPECT_DOUBLE_EQ(p->x, c.want_x) << (game == &plain ? "without align" : "after align");
            EXPECT_DOUBLE_EQ(p->y, c.want_y) << (game == &plain ? "without align" : "after align");
            // Left in place, the piece resting at (80, 1000) would overlap the one a later case
            // puts at (68, 1000).
            game->world.destroy(*p);
        }
    }
}

TEST(FieldInterfaceInGame, LevelReachedBeforeEntryStaysSilentAndTheNextOpensTheNotice) {
    Game game(20);  // level 2 already
    game.world.frame();
    // The extra frames give a wrongly raised notice time to appear before its absence is checked.
    game.world.frame();
    EXPECT_EQ(game.count(screens::kLevelNoticeKind), 0);
    EXPECT_EQ(game.count(screens::kTutorialTextKind), 0);  // nothing to teach with money 20
    EXPECT_EQ(game.g().podskazka, 3);

    // Going from 20 to 26 is enough for the next level; the notice opens within one frame, and
    // podskazka moves from 3 to 4 with it.
    game.g().money = game.g().score = 26;
    game.world.frame();
    EXPECT_EQ(game.count(screens::kLevelNoticeKind), 1);
    EXPECT_EQ(game.g().podskazka, 4);
    EXPECT_EQ(game.count("object12"), 0);
}

}  // namespace
}  // namespace field_ui_test
