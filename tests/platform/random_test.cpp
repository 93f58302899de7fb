/*
 * Checks the random number class in two ways. The first test compares generators built from equal
 * and different seeds over many draws. The second replaces the generator with a scripted source of
 * fractions, so exact results can be predicted, and its checks share one object and one script
 * position.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    plat::Random a(42), b(42), c(43);
    bool differs = false;
    std::set<int> faces;
    for (int i = 0; i < 2000; ++i) {
        double x = a.uniform(360);
        EXPECT_EQ(x, b.uniform(360));
        // The || stops drawing from c once a difference has been seen, so c does not keep pace
        // with a and b afterwards.
        differs = differs || x != c.uniform(360);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 360);
        double r = a.random_range(-5, 5);
        // b's result is dropped, but the call must mirror a's or the two streams would part.
        b.random_range(-5, 5);
        EXPECT_GE(r, -5);
        EXPECT_LT(r, 5);
        int k = a.irandom_range(1, 6);
        b.irandom_range(1, 6);
        faces.insert(k);
        int pick = a.choose({10, 20, 30});
        b.choose({10, 20, 30});
        EXPECT_TRUE(pick == 10 || pick == 20 || pick == 30);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));

    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.uniform(1), b.uniform(1));
}

TEST(RandomTest, InjectedExtremes) {
    plat::Random r(1);
    std::vector<double> script;
    size_t next = 0;
    r.set_source([&] { return script[next++ % script.size()]; });

    script = {0.0};
    EXPECT_EQ(r.uniform(100), 0);
    EXPECT_EQ(r.random_range(-3, 7), -3);
    EXPECT_EQ(r.irandom_range(1, 6), 1);
    EXPECT_EQ(r.irandom_range(6, 1), 1);
    EXPECT_EQ(r.choose({'a', 'b', 'c'}), 'a');

    script = {0.999999};
    EXPECT_LT(r.uniform(100), 100);
    EXPECT_GT(r.uniform(100), 99.9);
    EXPECT_LT(r.random_range(-3, 7), 7);
    EXPECT_EQ(r.irandom_range(1, 6), 6);
    EXPECT_EQ(r.choose({'a', 'b', 'c'}), 'c');
    // The span holds 2^32 values; 0.999999 of it, rounded down, is offset 4294963001, which is
    // 4294 below the last offset, 4294967295.
    EXPECT_EQ(r.irandom_range(INT_MIN, INT_MAX), INT_MAX - 4294);

    // A source that breaks its promise is clamped: never the bound itself, never below 0.
    script = {1.0, 7.5, -0.5, std::nan("")};
    // Restart the script so that 1.0, 7.5, -0.5 and NaN meet the next four checks in that order.
    next = 0;
    EXPECT_LT(r.uniform(1e-300), 1e-300);
    EXPECT_EQ(r.choose({1, 2}), 2);
    EXPECT_EQ(r.uniform(5), 0);
    EXPECT_EQ(r.uniform(5), 0);
    script = {1.0};
    EXPECT_LT(r.random_range(0, 1e-300), 1e-300);
    EXPECT_EQ(r.irandom_range(0, 2), 2);

    // Bounds the game never passes still give defined answers.
    EXPECT_EQ(r.uniform(0), 0);
    EXPECT_EQ(r.uniform(-4), 0);
    EXPECT_EQ(r.uniform(INFINITY), 0);
    EXPECT_EQ(r.random_range(2, 2), 2);
    EXPECT_EQ(r.choose<int>({}), 0);

    r.seed(3);  // back to the built-in generator
    plat::Random fresh(3);
    EXPECT_EQ(r.uniform(1), fresh.uniform(1));
}

}  // namespace
