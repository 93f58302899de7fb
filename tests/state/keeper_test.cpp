// The state keeper: game-start values, the camera placement, the level bands and the
// level-up trigger with the level suppressor.

#include <string>
#include <vector>

#include "board/camera.h"
#include "state/levels.h"
#include "state/saves.h"
#include "state_fixture.h"

namespace state_testing {
namespace {

TEST(LevelBands, ScoresToLevels) {
    struct Row {
        int score, level;
    };
    const Row rows[] = {{-5, 1},   {0, 1},    {9, 1},    {15, 1},   {16, 2},   {25, 2},  {26, 3},
                        {37, 3},   {38, 4},   {49, 4},   {50, 5},   {61, 5},   {62, 6},  {73, 6},
                        {74, 7},   {85, 7},   {86, 8},   {99, 8},   {100, 9},  {129, 9}, {130, 10},
                        {131, 10}, {1000, 10}};
    for (const Row& r : rows) EXPECT_EQ(state::level_for_score(r.score), r.level) << r.score;
}

TEST_F(StateTest, GameStartSetsEveryGlobalOnce) {
    rooms();
    g().money = g().score = 57;
    g().podskazka = 0;
    g().uroven = 5;
    g().otkat = 0;
    g().rus = g().eng = g().otsivi = g().pause = 1;
    g().zvuk = 0;
    g().flags.fill(2);
    put_progress(57);
    launch();

    EXPECT_EQ(g().podskazka, 3);
    EXPECT_EQ(g().money, 9);
    EXPECT_EQ(g().score, 9);
    EXPECT_EQ(g().uroven, 1);
    EXPECT_EQ(g().otkat, 10);
    EXPECT_EQ(g().zvuk, 1);
    EXPECT_EQ(g().rus + g().eng + g().otsivi + g().pause, 0);
    EXPECT_EQ(g().vidx, 540);
    EXPECT_EQ(g().vidy, 900);
    std::vector<std::string> known;
    for (int i = 0; i < state::kElementKeyCount; ++i) {
        int f = g().flag(i);
        EXPECT_TRUE(f == 0 || f == 1) << state::element_keys()[static_cast<size_t>(i)].key;
        if (f) known.push_back(state::element_keys()[static_cast<size_t>(i)].key);
    }
    EXPECT_EQ(known, (std::vector<std::string>{"jizn", "roga", "krilia", "kopita", "yad"}));
    // A new world starts from the same values.
    EXPECT_EQ(state::Globals().flags, g().flags);

    // It runs once per launch: each entry of the field keeps what its loads give.
    enter_field();
    EXPECT_EQ(g().money, 57);
    g().rus = 1;
    leave_field();
    enter_field();
    EXPECT_EQ(g().money, 57);
    EXPECT_EQ(g().rus, 1);
}

TEST_F(StateTest, CameraPlacementMovesTheViewByTheKeepersOffset) {
    struct Row {
        double kx, ky, view_x, view_y, pointer_x, pointer_y, want_x, want_y;
    };
    const Row rows[] = {
        {1000, 1000, 0, 0, 0, 0, 760, 590},
        {1000, 1000, 0, 0, 300, 700, 760, 590},  // the pointer plays no part
        {240, 410, 0, 0, 100, 100, 0, 0},
        {300, 300, 50, 20, 0, 0, 110, -90},  // relative to where the view was
    };
    for (const Row& r : rows) {
        game = std::make_unique<Game>();
        world().push_input({plat::PointerEvent::Type::Move, 0, r.pointer_x, r.pointer_y, 0});
        add_room("play_room", {{state::kKeeperKind, r.kx, r.ky}}, {r.view_x, r.view_y, 480, 800});
        world().start("play_room");
        EXPECT_EQ(world().view().x, r.want_x) << r.kx << "," << r.ky;
        EXPECT_EQ(world().view().y, r.want_y) << r.kx << "," << r.ky;
    }
}

// The keeper's move is relative and the camera placer's is absolute (its own position, less the
// pointer's offset in the view), so the field creates the keeper before the placer and the
// placer's placement stands.
TEST_F(StateTest, KeeperBeforeCameraPlacerLeavesThePlacersPlacement) {
    const plat::Placement keeper{state::kKeeperKind, 1000, 1000};
    const plat::Placement placer{"centr", 700, 900};
    board::register_camera(world());
    rooms({keeper, {state::kLoaderKind, 0, 0}, placer, {state::kSuppressorKind, 0, 0}});
    launch();
    world().push_input({plat::PointerEvent::Type::Move, 0, 30, 40, 0});
    enter_field();
    EXPECT_EQ(world().view().x, 700 - 240 - 30);
    EXPECT_EQ(world().view().y, 900 - 410 - 40);

    // The other order adds the keeper's offset on top.
    game = std::make_unique<Game>();
    board::register_camera(world());
    add_room("play_room", {placer, keeper}, {0, 0, 480, 800});
    world().start("play_room");
    EXPECT_EQ(world().view().x, 700 - 240 + 760);
    EXPECT_EQ(world().view().y, 900 - 410 + 590);
}

// One visit of the field per row: the loaded money, whether the suppressor stands in the field,
// the score set before each of the field's frames (-1: unchanged) and the levels of the notices
// that open.
TEST_F(StateTest, LevelUpTrigger) {
    struct Row {
        const char* name;
        int loaded;
        bool suppressor;
        std::vector<int> scores;
        std::vector<int> notices;
    };
    const std::vector<Row> rows = {
        {"a rise from 15 to 17 opens level 2 once", 15, true, {-1, -1, -1, 17, 17, 18}, {2}},
        {"the loaded level is silent, the next opens once", 57, true, {-1, -1, -1, 62, 63, 73, 73}, {6}},
        {"without suppressor the loaded level opens at once", 57, false, {-1, -1}, {5}},
        {"a level reached while suppressed stays silent", 15, true, {16, -1, -1, 20, 25, 26}, {3}},
        {"a level reached in the second frame is silent too", 15, true, {-1, 16, -1, 25}, {}},
        {"loaded level 1 touches nothing", 9, true, {-1, -1, -1, 15}, {}},
        {"every level once, in order", 9, true,
         [] {
             std::vector<int> s{-1, -1};
             for (int v = 10; v <= 131; ++v) s.push_back(v);
             return s;
         }(),
         {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        game = std::make_unique<Game>();
        put_progress(r.loaded);
        rooms(field_state(r.suppressor));
        launch();
        enter_field();
        for (int s : r.scores) {
            if (s >= 0) g().money = g().score = s;
            world().frame();
        }
        EXPECT_EQ(game->notice_levels(), r.notices);
    }
}

TEST_F(StateTest, SuppressorLivesTwoFramesAndEveryEntryIsSilent) {
    put_progress(57);
    rooms();
    launch();
    for (int visit = 0; visit < 3; ++visit) {
        enter_field();
        EXPECT_TRUE(suppressor_exists());
        frames(1);
        EXPECT_TRUE(suppressor_exists());
        frames(1);
        EXPECT_FALSE(suppressor_exists());
        frames(5);
        leave_field();
    }
    EXPECT_TRUE(game->notices.empty());
    EXPECT_EQ(g().uroven, 5);
}

TEST_F(StateTest, SuppressorWithoutItsImageStillEnds) {
    world().define({.name = state::kSuppressorKind, .image = "no_such_image", .mask = plat::kNoMask,
                    .visible = false});
    put_progress(57);
    rooms();
    launch();
    enter_field();
    frames(1);  // still there for the keeper's first step
    EXPECT_FALSE(suppressor_exists());
    g().money = g().score = 62;
    frames(1);
    EXPECT_EQ(game->notice_levels(), std::vector<int>{6});
}

// The notice freezes everything else while it shows; closing it wakes the keeper, which must
// not open it again. The latch is already clear when the notice is made, and the suppressed
// branch leaves whatever lies at the keeper's position alone.
TEST_F(StateTest, NoSecondNoticeAfterTheNoticeFreezesAndWakesTheKeeper) {
    game->freeze_on_notice = true;
    plat::images().add({"probe_box", 40, 40, 20, 20, 1});
    world().define({.name = "probe", .image = "probe_box"});
    put_progress(57);
    rooms({{state::kKeeperKind, 240, 410}, {"probe", 240, 410}, {state::kLoaderKind, 0, 0},
           {state::kSuppressorKind, 0, 0}});
    launch();
    enter_field();
    frames(3);
    EXPECT_TRUE(world().exists(world().kind("probe")));

    g().money = g().score = 62;
    frames(1);
    ASSERT_EQ(game->notices.size(), 1u);
    EXPECT_EQ(game->notices[0].latches[6 - 2], 0);
    plat::Instance* keeper = world().first(world().kind(state::kKeeperKind));
    EXPECT_EQ(keeper, nullptr);  // frozen
    frames(10);

    world().reactivate_all();
    world().destroy_all(world().kind(state::kNoticeKind));
    frames(10);
    EXPECT_EQ(game->notices.size(), 1u);
    g().money = g().score = 74;
    frames(1);
    EXPECT_EQ(game->notice_levels(), (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace state_testing
