// The board in the whole game's field: the first view, a pan, a zoom, the primary-substance
// folder laid out and joined by its lines, and its button dragged with its toggle.

#include <gtest/gtest.h>

#include "board/camera.h"
#include "board/field.h"
#include "board/folders.h"
#include "platform/random.h"
#include "support/game_fixture.h"

using plat::DrawCall;
using testing_support::GameProcess;
using testing_support::SaveDir;

TEST(BoardInTheField, PanZoomLayOutAndDrag) {
    SaveDir dir;
    GameProcess game;
    game.world.service<plat::Random>().seed(11);  // the folder's layout
    game.frames(2);
    plat::View& view = game.world.view();
    // Entered from Play, the camera placer puts the primary-substance button at its spot.
    EXPECT_EQ(view.x, board::kCentreX - board::kFirstViewX);
    EXPECT_EQ(view.y, board::kCentreY - board::kFirstViewY);
    EXPECT_EQ(game.g().vidx, 480);
    plat::Instance* button = game.first("object12");
    plat::Instance* toggle = game.first("object152");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->y, button->y - board::kToggleLift);

    // A one-finger drag on empty ground pans by as much.
    auto at = [&](plat::PointerEvent::Type t, double x, double y) { game.world.push_input({t, 0, x, y, 0}); };
    at(plat::PointerEvent::Type::Down, 100, 700);
    game.frames(1);
    at(plat::PointerEvent::Type::Move, 100, 690);
    game.frames(1);
    at(plat::PointerEvent::Type::Move, 40, 640);
    game.frames(1);
    at(plat::PointerEvent::Type::Up, 40, 640);
    game.frames(1);
    EXPECT_EQ(view.x, board::kCentreX - board::kFirstViewX + 60);
    EXPECT_EQ(view.y, board::kCentreY - board::kFirstViewY + 50);

    // The wheel zooms out one step.
    game.world.push_input({plat::PointerEvent::Type::Wheel, 0, 0, 0, -1});
    game.frames(11);
    EXPECT_EQ(view.w, 528);
    EXPECT_EQ(view.h, 878);

    // The primary-substance folder lays out its nine pieces, each joined to the button.
    game.tap(toggle->x, toggle->y);
    EXPECT_EQ(game.world.count(game.world.kind("roditel")), 10);
    auto lines = game.canvas.of_type(DrawCall::Type::Line);
    ASSERT_EQ(lines.size(), 9u);
    for (const DrawCall* l : lines) {
        EXPECT_EQ(l->x, button->x);
        EXPECT_EQ(l->color, plat::kWhite);
    }
    EXPECT_EQ(game.first("pan_zoom") != nullptr, true);

    // The button is dragged; its toggle rides along (a step behind the pieces pushing it).
    const double x0 = button->x;
    game.drag(button->x, button->y, button->x - 150, button->y + 100);
    EXPECT_EQ(game.first("object11"), nullptr);
    game.frames(3);
    EXPECT_LT(button->x, x0 - 100);
    EXPECT_NEAR(toggle->x, button->x, 16);
    EXPECT_NEAR(toggle->y, button->y - board::kToggleLift, 16);
}
