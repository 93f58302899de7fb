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

TEST(FillSpan, GivesThePlainFormsBytesWithAndWithoutAnAlphaChannel) {
    std::mt19937 rng(12);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 41);
        std::vector<Uint32> dst(static_cast<size_t>(n));
        for (Uint32& d : dst) d = static_cast<Uint32>(rng());
        const unsigned a = trial % 7 == 0 ? 255u : static_cast<unsigned>(rng() % 256);
        const unsigned r = static_cast<unsigned>(rng() % 256) * a / 255, g = static_cast<unsigned>(rng() % 256) * a / 255,
                       b = static_cast<unsigned>(rng() % 256) * a / 255;
        const bool alpha = trial % 2 == 0;
        std::vector<Uint32> fast = dst, plain = dst;
        plat::sdl::fill_span(fast.data(), n, r, g, b, a, alpha);
        plat::sdl::fill_span_plain(plain.data(), n, r, g, b, a, alpha);
        ASSERT_EQ(fast, plain) << "trial " << trial;
    }
}

}  // namespace
