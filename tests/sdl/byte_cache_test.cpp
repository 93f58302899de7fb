// The canvas's one cache (ready-made copies, halvings, text blocks): what is left of a sequence
// of inserts and look-ups against its bound in bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/drawing/byte_cache.h"

namespace {

// Runs scripted inserts and look-ups on a ByteCache and compares its keys, their order and its
// byte total after every step. Each case gets a fresh cache with its own bound, and its steps
// build on one another, so their order matters.
struct Step {
    enum Op { Insert, Find } op;
    int key;
    size_t bytes;           // of an insert
    std::vector<int> kept;  // the keys afterwards, the most recently used first
    size_t total;           // their bytes
};

struct Case {
    const char* name;
    size_t bound;
    std::vector<Step> steps;
};

TEST(ByteCache, KeepsTheMostRecentlyUsedWithinItsBoundAndNeverTheValueJustPutIn) {
    using enum Step::Op;
    // In the second case, inserting key 4 brings 8 bytes to 14; dropping key 2 leaves exactly 10,
    // which still fits. Key 5 then makes 11, so key 3 goes and 7 remain.
    const Case cases[] = {
        {"within the bound nothing goes", 10, {{Insert, 1, 3, {1}, 3}, {Insert, 2, 3, {2, 1}, 6}, {Insert, 3, 4, {3, 2, 1}, 10}}},
        {"over the bound the least recently used go first",
         10,
         {{Insert, 1, 4, {1}, 4},
          {Insert, 2, 4, {2, 1}, 8},
          {Insert, 3, 4, {3, 2}, 8},
          {Insert, 4, 6, {4, 3}, 10},
          {Insert, 5, 1, {5, 4}, 7}}},
        {"a value found is used again",
         10,
         {{Insert, 1, 4, {1}, 4}, {Insert, 2, 4, {2, 1}, 8}, {Find, 1, 0, {1, 2}, 8}, {Insert, 3, 4, {3, 1}, 8}}},
        {"a look-up of a key not kept changes nothing",
         10,
         {{Insert, 1, 4, {1}, 4}, {Find, 7, 0, {1}, 4}, {Insert, 2, 4, {2, 1}, 8}}},
        {"a value over the bound by itself stays, alone, until the next insert",
         10,
         {{Insert, 1, 4, {1}, 4}, {Insert, 2, 12, {2}, 12}, {Find, 2, 0, {2}, 12}, {Insert, 3, 1, {3}, 1}}},
        {"no bound: each insert keeps only itself", 0, {{Insert, 1, 1, {1}, 1}, {Insert, 2, 1, {2}, 1}}},
    };
    for (const Case& c : cases) {
        plat::sdl::ByteCache<int, int> cache(c.bound);
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << c.name << ", step " << n++);
            if (s.op == Insert) {
                // The value is ten times the key, so an entry returned for the wrong key is
                // noticed.
                EXPECT_EQ(cache.insert(s.key, s.key * 10, s.bytes), s.key * 10);
            } else {
                const int* v = cache.find(s.key);
                // A look-up neither adds nor removes keys, so the list expected afterwards also
                // tells whether it should succeed.
                ASSERT_EQ(v != nullptr, std::find(s.kept.begin(), s.kept.end(), s.key) != s.kept.end());
                if (v) {
                    EXPECT_EQ(*v, s.key * 10);
                }
            }
            std::vector<int> kept;
            // Keys are listed with each_key because calling find would change the order being
            // checked.
            cache.each_key([&](int k) { kept.push_back(k); });
            EXPECT_EQ(kept, s.kept);
            EXPECT_EQ(cache.bytes(), s.total);
            EXPECT_EQ(cache.size(), s.kept.size());
        }
    }
}

}  // namespace
