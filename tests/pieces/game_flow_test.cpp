// The road of a discovery through the whole game: open a folder, drop one piece on another,
// find the discovery saved, and find it again in the next launch.

#include <gtest/gtest.h>

#include "board/folders.h"
#include "platform/random.h"
#include "support/game_fixture.h"

using testing_support::GameProcess;
using testing_support::SaveDir;

namespace {

// Opens the primary-substance folder: a release over its toggle once its cooldown is over.
void open_primary_folder(GameProcess& p) {
    p.frames(12);
    plat::Instance* toggle = p.first("object152");
    ASSERT_NE(toggle, nullptr);
    p.tap(toggle->x, toggle->y);
    p.frames(3);
}

}  // namespace

class GameFlow : public ::testing::TestWithParam<unsigned> {};

TEST_P(GameFlow, AirOnWingsMakesTheBirdAndItSurvivesARestart) {
    const unsigned seed = GetParam();
    SaveDir dir;
    {
        GameProcess p;
        p.world.service<plat::Random>().seed(seed);
        EXPECT_EQ(p.world.room_def().name, "play_room");
        ASSERT_NE(p.first("object12"), nullptr);
        open_primary_folder(p);
        plat::Instance* air = p.first("object4");
        plat::Instance* wings = p.first("object15");
        ASSERT_NE(air, nullptr);
        ASSERT_NE(wings, nullptr);
        // The player first lays the two apart from the rest, below the folder.
        const plat::Instance* button = p.first("object12");
        p.drag(air->x, air->y, button->x - 120, button->y + 330);
        p.drag(wings->x, wings->y, button->x + 120, button->y + 330);
        p.frames(20);
        EXPECT_EQ(p.g().flag_of("ptitsa"), 0);
        p.drag(air->x, air->y, wings->x, wings->y);
        EXPECT_EQ(p.g().flag_of("ptitsa"), 1);
        EXPECT_EQ(p.g().money, 10);
        EXPECT_EQ(p.g().score, 10);
        EXPECT_NE(p.first("object150"), nullptr);  // the bird's piece
        EXPECT_NE(p.first("object124"), nullptr);  // the birds' folder button
        EXPECT_NE(dir.read("myini.ini").find("money=10"), std::string::npos);
        // The game stops here, before any announcement could end.
    }
    {
        GameProcess next;
        EXPECT_EQ(next.g().flag_of("ptitsa"), 2);
        EXPECT_EQ(next.g().money, 10);
        EXPECT_NE(next.first("object124"), nullptr);  // the spawner brings the birds' folder
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutSeeds, GameFlow, ::testing::Values(1u, 7u, 42u, 2024u));
