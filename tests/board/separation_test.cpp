// The separation against a plain reading of its rule made of the world's own queries, on
// crowded random fields: both must move every token to the same bit.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "board/token.h"
#include "board_fixture.h"

using plat::Ev;
using plat::Instance;
using plat::KindId;
using plat::World;

namespace {

// The rule, one query at a time.
void plain_separate(World& w, Instance& self, const std::vector<KindId>& kinds) {
    if (self.v<board::TokenVars>().c != 1) return;
    for (KindId k : kinds) {
        if (!w.overlap(self, self.x, self.y, k)) continue;
        const Instance* f = w.first(k);
        double dx = 1, dy = 0;
        if (f->x != self.x || f->y != self.y) {
            double ux = self.x - f->x, uy = self.y - f->y;
            double inv = 1 / std::sqrt(ux * ux + uy * uy);
            dx = ux * inv;
            dy = uy * inv;
        }
        if (!w.place_free(self, self.x + board::kSeparationProbe * dx, self.y + board::kSeparationProbe * dy))
            continue;
        for (int s = 0; s < 8 && w.any_overlap(self, self.x, self.y); ++s) {
            self.x += dx;
            self.y += dy;
        }
    }
}

// Six token kinds of several sizes, a solid block, a masked non-token and one that moves
// itself in its end step, all crowded into a small square.
struct Crowd : board_test::Field {
    std::vector<KindId> kinds;
    std::vector<Instance*> all;

    Crowd(bool plain, unsigned seed, int tokens) {
        testing_support::box_image("sep_a", 20, 20);
        testing_support::box_image("sep_b", 30, 12);
        testing_support::box_image("sep_c", 9, 27);
        plat::images().add({"sep_off", 16, 16, 0, 3, 1});  // origin off the centre
        const char* imgs[] = {"sep_a", "sep_b", "sep_c", "sep_off", "sep_a", "sep_b"};
        for (int n = 0; n < 6; ++n)
            kinds.push_back(world.define({.name = "sep" + std::to_string(n), .parent = "roditel", .image = imgs[n]}));
        KindId solid = world.define({.name = "sep_solid", .image = "sep_c", .solid = true});
        KindId wall = world.define({.name = "sep_wall", .image = "sep_b"});
        KindId drifter = world.define({.name = "sep_drifter", .image = "sep_a"});
        world.on(drifter, Ev::EndStep, [](World&, Instance& i) { i.x += 3; });
        std::vector<KindId> list = kinds;
        for (KindId k : kinds) {
            if (plain)
                world.on(k, Ev::EndStep, [list](World& w, Instance& i) { plain_separate(w, i, list); });
            else
                world.on(k, Ev::EndStep, [list](World& w, Instance& i) { board::separate(w, i, list); });
            world.on(k, Ev::PressAny, board::token_press_any);
            world.on(k, Ev::ReleaseAny, board::token_release_any);
        }
        field();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> pos(100, 260);
        std::uniform_int_distribution<int> pick(0, 8);
        for (int n = 0; n < tokens; ++n) {
            int p = pick(rng);
            KindId k = p < 6 ? kinds[static_cast<size_t>(p)] : p == 6 ? solid : p == 7 ? wall : drifter;
            // Whole and half pixels give exact contacts; the rest are anywhere.
            double x = pos(rng), y = pos(rng);
            if (n % 3 == 0) {
                x = std::round(x * 2) / 2;
                y = std::round(y * 2) / 2;
            }
            all.push_back(world.create(k, x, y));
        }
    }
};

}  // namespace

TEST(SeparationMatchesThePlainRule, OnCrowdedFields) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Crowd fast(false, seed, 60), plain(true, seed, 60);
        for (int frame = 0; frame < 6; ++frame) {
            if (frame == 3) {  // a press held: nothing separates
                fast.press(470, 790);
                plain.press(470, 790);
            }
            if (frame == 4) {
                fast.release(470, 790);
                plain.release(470, 790);
            }
            fast.world.frame();
            plain.world.frame();
            for (size_t n = 0; n < fast.all.size(); ++n) {
                ASSERT_EQ(fast.all[n]->x, plain.all[n]->x) << "instance " << n << " frame " << frame;
                ASSERT_EQ(fast.all[n]->y, plain.all[n]->y) << "instance " << n << " frame " << frame;
            }
        }
    }
}

// Outside a frame (no kept boxes) it gives the same as inside one.
TEST(SeparationMatchesThePlainRule, CalledOutsideAFrame) {
    for (unsigned seed = 20; seed <= 25; ++seed) {
        Crowd fast(false, seed, 40), plain(true, seed, 40);
        for (size_t n = 0; n < fast.all.size(); ++n) {
            Instance* a = fast.all[n];
            Instance* b = plain.all[n];
            if (!fast.world.is_a(a->kind, fast.world.kind("roditel"))) continue;
            board::separate(fast.world, *a, fast.kinds);
            plain_separate(plain.world, *b, plain.kinds);
            ASSERT_EQ(a->x, b->x) << seed << " " << n;
            ASSERT_EQ(a->y, b->y) << seed << " " << n;
        }
    }
}
