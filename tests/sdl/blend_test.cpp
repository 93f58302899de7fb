// The vectorised row blend against the plain one.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/blend.h"

namespace {

TEST(BlendSpan, GivesThePlainFormsBytesForEveryFadeTintAndMode) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 37);  // odd lengths too
        std::vector<Uint32> src(static_cast<size_t>(n)), dst(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            Uint32 s = static_cast<Uint32>(rng());
            // Clear and opaque pixels as often as the rest.
            if (rng() % 4 == 0) s &= 0x00ffffffu;
            if (rng() % 4 == 0) s |= 0xff000000u;
            src[static_cast<size_t>(i)] = s;
            dst[static_cast<size_t>(i)] = static_cast<Uint32>(rng());
        }
        const unsigned am = trial % 5 == 0 ? 255u : 1u + static_cast<unsigned>(rng() % 255);
        const plat::Color c = trial % 3 == 0 ? plat::kWhite : plat::rgb(rng() % 256, rng() % 256, rng() % 256);
        const bool add = trial % 2 == 1;
        std::vector<Uint32> fast = dst, plain = dst;
        plat::sdl::blend_span(src.data(), fast.data(), n, am, c, add);
        plat::sdl::blend_span_plain(src.data(), plain.data(), n, am, c, add);
        ASSERT_EQ(fast, plain) << "trial " << trial << (add ? " (added)" : " (over)");
    }
}

}  // namespace
