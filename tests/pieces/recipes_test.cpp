// Recipe firing on a field of real pieces: every recipe's discovery, the conditions that hold
// a recipe back, one discovery per frame, and the drop flag that decides which holder fires.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/categories.h"
#include "pieces/element_table.h"
#include "pieces/pieces.h"
#include "pieces/recipe_table.h"
#include "pieces_fixture.h"
#include "platform/audio.h"

using pieces::Recipe;
using pieces_test::PiecesField;
using plat::Instance;
using plat::RecordingAudio;

namespace {

// The scene every firing below starts from: the holder at (200, 400) and the partner 30 px to
// its right, lying on it. A press at (170, 400) reaches the holder alone.
constexpr double kHolderX = 200, kHolderY = 400;
constexpr double kPartnerX = 230;
constexpr double kGripX = 170;
// A spot of empty ground.
constexpr double kGroundX = 400, kGroundY = 700;

const Recipe& recipe_making(const char* result) {
    const Recipe* r = pieces::recipe_for_result(result);
    EXPECT_NE(r, nullptr) << result;
    return *r;
}

std::string object_of(const char* key) {
    const pieces::Element* e = pieces::element_by_key(key);
    return e ? e->object : "<no element>";
}

const std::vector<RecordingAudio::Call> kDiscoverySounds = {
    {RecordingAudio::Call::Op::Play, plat::Sound::sound0},
    {RecordingAudio::Call::Op::Play, plat::Sound::sound2},
};

}  // namespace

// --- The kinds -----------------------------------------------------------------------------

TEST(PieceKinds, OnePerElementUnderTheTokenBaseHoldersCarryTheirRecipes) {
    PiecesField f;
    const plat::KindId base = f.kind("roditel");
    int holders = 0;
    for (const pieces::Element& e : pieces::elements()) {
        SCOPED_TRACE(e.object);
        const plat::KindId k = f.kind(e.object);
        ASSERT_NE(k, plat::kNoKind);
        EXPECT_TRUE(f.world.is_a(k, base));
        Instance* i = f.make(e.object, 1000, 1000);
        ASSERT_NE(i, nullptr);
        EXPECT_NE(i->try_v<pieces::PieceVars>(), nullptr);
        EXPECT_EQ(f.first(e.object), i);
        // Its own collision handlers answer its recipes' partners, in table order.
        const auto held = pieces::recipes_held_by(e.object);
        std::vector<std::string> partners, expected;
        for (const auto& handler : f.world.kind_info(k).own_collisions)
            partners.push_back(f.world.kind_info(handler.first).name);
        for (const Recipe* r : held) expected.push_back(r->partner);
        EXPECT_EQ(partners, expected);
        holders += !held.empty();
        f.world.destroy(*i);
    }
    EXPECT_EQ(holders, 34);
}

// --- Every recipe ---------------------------------------------------------------------------

class EveryRecipe : public ::testing::TestWithParam<int> {};

TEST_P(EveryRecipe, FiresItsDiscoveryOnARelease) {
    const int row = GetParam();
    const Recipe& r = pieces::recipes()[static_cast<size_t>(row)];
    const bool bonus = r.bonus_key[0] != '\0';
    const pieces::Element* result = pieces::element_by_key(r.result_key);
    ASSERT_NE(result, nullptr);
    const std::string folder = result->category;  // the folder button of the result's category
    // Every other row finds its folder button already standing on the field.
    const bool folder_there = row % 2 == 1;

    PiecesField f;
    Instance* holder = f.make(r.holder, kHolderX, kHolderY);
    Instance* partner = f.make(r.partner, kPartnerX, kHolderY);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(partner, nullptr);
    if (folder_there) f.make(folder, 1200, 1200);
    f.make("hint_overlay", 0, 0);
    f.make("opoznavatel", 900, 900);  // an older flash takes the new image too

    // Picked up and let go where it lies on the partner.
    f.press(kGripX, kHolderY);
    f.frames(1);
    EXPECT_EQ(f.d(holder), 0);
    f.g().otkat = 0;
    const std::uint64_t mark = f.next_serial();
    f.release(kGripX, kHolderY);
    f.frames(1);

    // Where the firing happened: the holder's place in the collision phase.
    const double x = kGripX, y = kHolderY;
    std::vector<std::string> expected;
    if (!folder_there) {
        expected.push_back(folder);
        expected.push_back(board::category_by_folder(folder)->toggle);
    }
    if (bonus) {
        // One recipe lays its bonus element down first.
        const bool bonus_first = std::string(r.result_key) == "murena";
        if (bonus_first) expected.push_back(object_of(r.bonus_key));
        expected.push_back(result->object);
        if (!bonus_first) expected.push_back(object_of(r.bonus_key));
    } else {
        expected.push_back(result->object);
    }
    for (const char* k : {"nadpis", "opoznavatel", "Shaker", "object48"}) expected.push_back(k);

    std::vector<std::string> made;
    for (Instance* i : f.created_since(mark)) {
        made.push_back(f.kind_of(*i));
        EXPECT_EQ(i->xstart, x) << f.kind_of(*i);
        EXPECT_EQ(i->ystart, y) << f.kind_of(*i);
    }
    EXPECT_EQ(made, expected);

    EXPECT_EQ(f.g().flag_of(r.result_key), 1);
    if (bonus) {
        EXPECT_EQ(f.g().flag_of(r.bonus_key), 1);
    }
    const int money = 9 + (bonus ? 2 : 1);
    EXPECT_EQ(f.g().money, money);
    EXPECT_EQ(f.g().score, money);
    EXPECT_EQ(f.g().otkat, pieces::kRecipeCooldown);
    EXPECT_EQ(f.stored("myini.ini", "money", "money"), std::to_string(money));
    EXPECT_EQ(f.saved_code(r.result_key), f.code_of(r.result_key));
    if (bonus) {
        EXPECT_EQ(f.saved_code(r.bonus_key), f.code_of(r.bonus_key));
    }
    // ... and nothing else.
    const std::string discoveries = f.saves.read(state::kDiscoveryFile);
    size_t keys = 0;
    for (size_t at = discoveries.find("level_"); at != std::string::npos; at = discoveries.find("level_", at + 1))
        ++keys;
    EXPECT_EQ(keys, bonus ? 2u : 1u) << discoveries;
    EXPECT_EQ(f.count(folder), 1);
    EXPECT_EQ(f.count("hint_overlay"), 0);
    EXPECT_EQ(f.audio.log, kDiscoverySounds);
    const int flash = plat::images().find(pieces::kFlashImage);
    EXPECT_EQ(f.count("opoznavatel"), 2);
    for (Instance* i : f.world.instances_of(f.kind("opoznavatel"))) EXPECT_EQ(i->image, flash);
    // Both ingredients stay; a new piece that holds recipes starts with its drop flag clear.
    EXPECT_TRUE(f.world.exists(holder->kind));
    EXPECT_TRUE(f.world.exists(partner->kind));
    if (pieces::is_holder(result->object)) {
        EXPECT_EQ(f.d(f.first(result->object)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllRows, EveryRecipe, ::testing::Range(0, 107),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param + 1) + "_" +
                                    pieces::recipes()[static_cast<size_t>(info.param)].result_key;
                         });

// --- What holds a recipe back --------------------------------------------------------------

namespace {

// The frame that decides: a release over the holder or on empty ground (each after a press
// there in the frame before), no pointer event, or a press alone.
enum class Last { ReleaseOverHolder, ReleaseOnGround, Nothing, PressOnly };

struct Gate {
    const char* what;
    const char* result;   // the recipe, by what it makes
    bool tapped_before;   // the holder was tapped (pressed and released over) beforehand
    int result_flag;
    int bonus_flag;
    int otkat;            // set just before the deciding frame, whose step lowers it by 2
    Last last;
    bool fires;
    int zvuk = 1;
};

}  // namespace

TEST(RecipeConditions, EachHoldsTheRecipeBack) {
    const Gate gates[] = {
        {"everything holds", "kozel", false, 0, 0, 2, Last::ReleaseOverHolder, true},
        {"cooldown still 1 at the test", "kozel", false, 0, 0, 3, Last::ReleaseOverHolder, false},
        {"no pointer event", "kozel", true, 0, 0, 0, Last::Nothing, false},
        {"a press is no release", "kozel", true, 0, 0, 0, Last::PressOnly, false},
        {"drop flag 0, release elsewhere", "kozel", false, 0, 0, 0, Last::ReleaseOnGround, false},
        {"drop flag 1, release elsewhere", "kozel", true, 0, 0, 0, Last::ReleaseOnGround, true},
        {"result made", "kozel", false, 1, 0, 0, Last::ReleaseOverHolder, false},
        {"result committed", "kozel", false, 2, 0, 0, Last::ReleaseOverHolder, false},
        {"the bonus element is not asked", "jukolen", false, 0, 1, 0, Last::ReleaseOverHolder, true},
        {"a made bonus recipe", "jukolen", false, 2, 0, 0, Last::ReleaseOverHolder, false},
        {"sound off", "kozel", false, 0, 0, 0, Last::ReleaseOverHolder, true, 0},
    };
    for (const Gate& c : gates) {
        SCOPED_TRACE(c.what);
        const Recipe& r = recipe_making(c.result);
        const bool bonus = r.bonus_key[0] != '\0';
        PiecesField f;
        Instance* holder = f.make(r.holder, kHolderX, kHolderY);
        f.make(r.partner, kPartnerX, kHolderY);
        f.make("hint_overlay", 0, 0);
        f.g().zvuk = c.zvuk;
        if (c.tapped_before) f.tap(kGripX, kHolderY);  // the cooldown is still above 0 here
        ASSERT_EQ(f.g().flag_of(r.result_key), 0);
        f.g().flag(r.result_key) = c.result_flag;
        if (bonus) f.g().flag(r.bonus_key) = c.bonus_flag;

        switch (c.last) {
            case Last::ReleaseOverHolder: f.press(kGripX, kHolderY); f.frames(1); break;
            case Last::ReleaseOnGround: f.press(kGroundX, kGroundY); f.frames(1); break;
            default: break;
        }
        f.g().otkat = c.otkat;
        const std::uint64_t mark = f.next_serial();
        switch (c.last) {
            case Last::ReleaseOverHolder: f.release(kGripX, kHolderY); break;
            case Last::ReleaseOnGround: f.release(kGroundX, kGroundY); break;
            case Last::PressOnly: f.press(kGroundX, kGroundY); break;
            case Last::Nothing: break;
        }
        f.frames(1);

        if (c.fires) {
            EXPECT_EQ(f.g().flag_of(r.result_key), 1);
            // A bonus element already known is already counted.
            EXPECT_EQ(f.g().money, 9 + (bonus && c.bonus_flag == 0 ? 2 : 1));
            EXPECT_EQ(f.count("hint_overlay"), 0);
            EXPECT_EQ(f.audio.log, c.zvuk == 1 ? kDiscoverySounds : std::vector<RecordingAudio::Call>{});
            continue;
        }
        EXPECT_EQ(f.g().flag_of(r.result_key), c.result_flag);
        if (bonus) {
            EXPECT_EQ(f.g().flag_of(r.bonus_key), c.bonus_flag);
        }
        EXPECT_EQ(f.g().money, 9);
        EXPECT_EQ(f.g().score, 9);
        EXPECT_NE(f.g().otkat, pieces::kRecipeCooldown);
        EXPECT_TRUE(f.created_since(mark).empty());
        EXPECT_EQ(f.count("hint_overlay"), 1);
        EXPECT_TRUE(f.audio.log.empty());
        EXPECT_EQ(f.saves.read("myini.ini"), "");
        EXPECT_EQ(f.saves.read("settings.ini"), "");
        EXPECT_TRUE(f.world.exists(holder->kind));
    }
}

// --- One discovery per frame ---------------------------------------------------------------

TEST(RecipeConditions, OneDiscoveryPerFrameTheOtherOnALaterRelease) {
    struct Case {
        const char* what;
        const char* dragged;             // dragged from below and let go at (230, 430)
        std::vector<const char*> lying;  // lying at (200, 400) and (260, 430)
        std::vector<const char*> results;
    };
    // Two partners of one holder: the tyrannosaurus dropped on wings and horns. Two holders of
    // one partner: the beetle dropped on a tree and a crucian, both of which hold a recipe with
    // it and none with each other.
    const Case cases[] = {
        {"two partners under one holder", "object107", {"object15", "object14"}, {"pterodactil", "triceratops"}},
        {"two holders under one piece", "object85", {"object54", "object74"}, {"gusinitsa", "omar"}},
    };
    const double lie[2][2] = {{200, 400}, {260, 430}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(pieces::recipe_for_pair(c.lying[0], c.lying[1]), nullptr);
        ASSERT_EQ(pieces::recipe_for_pair(c.lying[1], c.lying[0]), nullptr);
        PiecesField f;
        Instance* a = f.make(c.lying[0], lie[0][0], lie[0][1]);
        Instance* b = f.make(c.lying[1], lie[1][0], lie[1][1]);
        f.make(c.dragged, 230, 650);
        // Dragged over, let go with the pointer over both pieces lying there.
        f.press(230, 650);
        f.frames(1);
        for (int i = 1; i <= 6; ++i) {
            f.move(230, 650 - 220.0 * i / 6);
            f.frames(1);
        }
        ASSERT_TRUE(f.world.at_point(230, 430, a->kind));
        ASSERT_TRUE(f.world.at_point(230, 430, b->kind));
        ASSERT_EQ(f.g().otkat, 0);
        f.release(230, 430);
        f.frames(1);
        auto made = [&] {
            int n = 0;
            for (const char* k : c.results) n += f.g().flag_of(k);
            return n;
        };
        EXPECT_EQ(made(), 1);
        EXPECT_EQ(f.g().money, 10);
        EXPECT_EQ(f.audio.log, kDiscoverySounds);

        // The button held down keeps every piece where it lies while the cooldown runs out.
        f.press(kGroundX, kGroundY);
        f.frames(1);
        EXPECT_EQ(made(), 1);
        for (int i = 0; i < 20 && f.g().otkat > 0; ++i) f.frames(1);
        f.release(kGroundX, kGroundY);
        f.frames(1);
        EXPECT_EQ(made(), 2);
        EXPECT_EQ(f.g().money, 11);
    }
}

// --- The drop flag decides ------------------------------------------------------------------

TEST(DropFlag, WhichHolderFires) {
    // Earth lies at (200, 400); the horns come from below and are let go at `drop_x`, where
    // they touch Earth whichever spot it is. Earth spans x 152..248.
    struct Case {
        const char* what;
        bool earth_tapped;  // Earth was pressed and released over beforehand
        double drop_x;
        bool fires;
    };
    const Case cases[] = {
        {"fresh holder, pointer off it", false, 270, false},
        {"fresh holder, pointer over it", false, 230, true},
        {"resting holder released over before, pointer off it", true, 270, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PiecesField f;
        Instance* earth = f.make("object1", kHolderX, kHolderY);
        f.make("object14", c.drop_x, 650);
        if (c.earth_tapped) f.tap(kHolderX, kHolderY);
        EXPECT_EQ(f.d(earth), c.earth_tapped ? 1 : 0);
        f.press(c.drop_x, 650);
        f.frames(1);
        for (int i = 1; i <= 6; ++i) {
            f.move(c.drop_x, 650 - 250.0 * i / 6);
            f.frames(1);
        }
        ASSERT_EQ(f.g().otkat, 0);
        f.release(c.drop_x, kHolderY);
        f.frames(1);
        EXPECT_EQ(f.g().flag_of("kozel"), c.fires ? 1 : 0);
        EXPECT_EQ(f.d(earth), c.fires ? 1 : 0);
    }
}

TEST(DropFlag, AHeldHolderWhoseReleaseMissesItFiresNothing) {
    PiecesField f;
    Instance* earth = f.make("object1", kHolderX, 650);
    f.make("object14", kPartnerX, kHolderY);
    f.tap(kHolderX, 650);
    ASSERT_EQ(f.d(earth), 1);
    // Picked up again (the press clears the flag) and carried onto the horns.
    f.press(kHolderX, 650);
    f.frames(1);
    EXPECT_EQ(f.d(earth), 0);
    for (int i = 1; i <= 6; ++i) {
        f.move(kHolderX, 650 - 250.0 * i / 6);
        f.frames(1);
    }
    ASSERT_EQ(f.g().otkat, 0);
    // The button goes up 80 px to the right, off Earth as it lay: Earth keeps following the
    // pointer and still lies on the horns, but nothing was released over it.
    f.release(kHolderX + 80, kHolderY);
    f.frames(1);
    EXPECT_TRUE(f.world.overlap(*earth, earth->x, earth->y, f.kind("object14")));
    EXPECT_EQ(f.d(earth), 0);
    EXPECT_EQ(f.g().flag_of("kozel"), 0);
    EXPECT_EQ(f.g().money, 9);
}

TEST(DropFlag, AFiringLeavesItSoTheNewPieceFiresTheNextRowOnALaterRelease) {
    // The swamp makes a mollusc from plankton; the mollusc lies on the swamp, which holds the
    // slug's recipe with it, and fires it at the next release anywhere once the cooldown is over.
    PiecesField f;
    Instance* swamp = f.make("object29", kHolderX, kHolderY);
    f.make("object169", kPartnerX, kHolderY);
    f.press(kGripX, kHolderY);
    f.frames(1);
    f.g().otkat = 0;
    f.release(kGripX, kHolderY);
    f.frames(1);
    ASSERT_EQ(f.g().flag_of("molusk"), 1);
    EXPECT_EQ(f.g().flag_of("slizen"), 0);
    EXPECT_EQ(f.d(swamp), 1);

    f.press(kGroundX, kGroundY);
    f.frames(1);
    for (int i = 0; i < 20 && f.g().otkat > 0; ++i) f.frames(1);
    f.release(kGroundX, kGroundY);
    f.frames(1);
    EXPECT_EQ(f.g().flag_of("slizen"), 1);
    EXPECT_EQ(f.g().money, 11);
}
