// A discovery is saved whole the moment it is made: a game stopped right after a firing, long
// before its announcement could end, or the field left from under the overlay that froze the
// announcement, finds the discovery at the next launch, counted once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ini.h"
#include "platform/random.h"
#include "state/registry.h"
#include "state/saves.h"
#include "screens/field_ui.h"
#include "screens/overlay.h"
#include "support/game_fixture.h"
#include "support/progress.h"

using testing_support::GameProcess;
using testing_support::SaveDir;

namespace {

std::string stored_code(const char* key) {
    int i = state::key_index(key);
    if (i < 0) return "<no key>";
    plat::IniFile ini;
    ini.open(state::kDiscoveryFile);
    return ini.read_string(state::kDiscoverySection,
                           state::discovery_key(state::element_keys()[static_cast<size_t>(i)].save_number),
                           "<absent>");
}
std::string code_of(const char* key) {
    int i = state::key_index(key);
    return i < 0 ? "<no key>" : state::element_keys()[static_cast<size_t>(i)].code;
}

struct BonusRecipe {
    const char* holder;
    const char* partner;
    const char* result;
    const char* bonus;
};
[[maybe_unused]] void PrintTo(const BonusRecipe& r, std::ostream* os) { *os << r.result << " with " << r.bonus; }

// Lays the two pieces down in the lower part of the view, apart, and drops the partner on
// the holder with the pointer over it.
void drop_partner_on_holder(GameProcess& p, const BonusRecipe& r) {
    const plat::View v = p.world.view();
    const double hx = v.x + 140, hy = v.y + 680, px = v.x + 340;
    p.world.create(r.holder, hx, hy);
    p.world.create(r.partner, px, hy);
    p.frames(10);  // the cooldown of the new pieces runs out
    p.drag(px, hy, hx + 20, hy);
}

}  // namespace

class StopAfterFiring : public ::testing::TestWithParam<BonusRecipe> {};

TEST_P(StopAfterFiring, LosesNothingAndCountsOnce) {
    const BonusRecipe& r = GetParam();
    SaveDir dir;
    {
        GameProcess p;
        p.world.service<plat::Random>().seed(5);
        p.frames(12);
        drop_partner_on_holder(p, r);
        ASSERT_EQ(p.g().flag_of(r.result), 1);
        EXPECT_EQ(p.g().flag_of(r.bonus), 1);
        EXPECT_EQ(p.g().money, 11);
        // Both discoveries are in the file before any announcement could end.
        EXPECT_EQ(stored_code(r.result), code_of(r.result));
        EXPECT_EQ(stored_code(r.bonus), code_of(r.bonus));
        EXPECT_NE(dir.read("myini.ini").find("money=11"), std::string::npos);
        // The game stops here.
    }
    {
        GameProcess next;
        next.world.service<plat::Random>().seed(6);
        EXPECT_EQ(next.g().flag_of(r.result), 2);
        EXPECT_EQ(next.g().flag_of(r.bonus), 2);
        EXPECT_EQ(next.g().money, 11);
        EXPECT_EQ(next.g().score, 11);
        // The same drop again makes nothing and counts nothing.
        next.frames(12);
        drop_partner_on_holder(next, r);
        EXPECT_EQ(next.g().flag_of(r.result), 2);
        EXPECT_EQ(next.g().money, 11);
        EXPECT_NE(dir.read("myini.ini").find("money=11"), std::string::npos);
    }
}

// Wings on the beetle make the fly and the swamp; the crucian on the snake lays the paws down
// before the moray.
INSTANTIATE_TEST_SUITE_P(BonusRecipes, StopAfterFiring,
                         ::testing::Values(BonusRecipe{"object15", "object85", "muha", "boloto"},
                                           BonusRecipe{"object74", "object77", "murena", "lapi"}),
                         [](const ::testing::TestParamInfo<BonusRecipe>& info) {
                             return std::string(info.param.result);
                         });

// The field left by its exit button from under the level-up notice (opened by the discovery)
// or the pause menu (opened before the announcement could end): the next launch has the money,
// the hints and the discoveries, and the same drop counts nothing.
struct LeaveCase {
    const char* name;
    int money_before;
    const char* overlay;
    int hints_after;  // the notice gives one
};
[[maybe_unused]] void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveFromUnderAnOverlay : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveFromUnderAnOverlay, TheNextLaunchLosesNothing) {
    const LeaveCase& c = GetParam();
    const BonusRecipe fly{"object15", "object85", "muha", "boloto"};
    const int money_after = c.money_before + 2;
    SaveDir dir;
    dir.write("myini.ini", testing_support::money_file(c.money_before));
    dir.write("settings.ini", testing_support::settings_for_money(c.money_before, {fly.result, fly.bonus}));
    {
        GameProcess p;
        p.world.service<plat::Random>().seed(5);
        p.frames(12);
        drop_partner_on_holder(p, fly);
        ASSERT_EQ(p.g().flag_of(fly.result), 1);
        if (std::string(c.overlay) == screens::kPauseMenuKind) {
            plat::Instance* pause = p.first(screens::kPauseButtonKind);
            ASSERT_NE(pause, nullptr);
            p.tap(pause->x, pause->y);
        } else {
            p.frames(1);
        }
        ASSERT_EQ(p.world.count(p.world.kind(c.overlay)), 1) << c.overlay;
        EXPECT_EQ(p.g().flag_of(fly.result), 1);  // its announcement has not ended
        plat::Instance* exit = p.first(screens::kFieldExitKind);
        ASSERT_NE(exit, nullptr);
        p.tap(exit->x, exit->y);
        ASSERT_EQ(p.world.room_def().name, screens::kMainMenuRoom);
        EXPECT_EQ(p.g().money, money_after);
        EXPECT_EQ(p.g().podskazka, c.hints_after);
    }
    {
        GameProcess next;
        next.world.service<plat::Random>().seed(6);
        next.frames(2);
        EXPECT_EQ(next.g().flag_of(fly.result), 2);
        EXPECT_EQ(next.g().flag_of(fly.bonus), 2);
        EXPECT_EQ(next.g().money, money_after);
        EXPECT_EQ(next.g().score, money_after);
        EXPECT_EQ(next.g().podskazka, c.hints_after);
        next.frames(10);
        drop_partner_on_holder(next, fly);
        EXPECT_EQ(next.g().money, money_after);
        EXPECT_EQ(next.world.count(next.world.kind(screens::kLevelNoticeKind)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Overlays, LeaveFromUnderAnOverlay,
                         ::testing::Values(LeaveCase{"LevelUpNotice", 15, screens::kLevelNoticeKind, 4},
                                           LeaveCase{"PauseMenu", 9, screens::kPauseMenuKind, 3}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.name);
                         });
