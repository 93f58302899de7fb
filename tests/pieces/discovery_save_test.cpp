// A discovery is saved whole the moment it is made: a game stopped right after a firing, long
// before its announcement could end, finds the discovery at the next launch, counted once.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ini.h"
#include "platform/random.h"
#include "state/registry.h"
#include "state/saves.h"
#include "support/game_fixture.h"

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
