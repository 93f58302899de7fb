// The vectorised row blend against the plain one, and the two-sample glow step against two
// single samples.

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

#if defined(__SSE2__)
TEST(SampleAdd2, GivesTheBytesOfTwoSingleAddedSamples) {
    std::mt19937 rng(23);
    // A premultiplied texel (no channel above its alpha), clear or opaque as often as not.
    auto texel = [&] {
        const unsigned pick = rng() % 4;
        const unsigned a = pick == 0 ? 0u : pick == 1 ? 255u : static_cast<unsigned>(rng() % 256);
        auto ch = [&] { return a == 0 ? 0u : static_cast<unsigned>(rng() % (a + 1)); };
        return static_cast<Uint32>((a << 24) | (ch() << 16) | (ch() << 8) | ch());
    };
    for (int trial = 0; trial < 20000; ++trial) {
        Uint32 q[8];
        for (Uint32& t : q) t = texel();
        unsigned f[4];
        for (unsigned& w : f) w = trial % 7 == 0 ? (rng() % 2) * 255u : static_cast<unsigned>(rng() % 256);
        const unsigned am = trial % 5 == 0 ? 255u : static_cast<unsigned>(rng() % 256);
        const plat::Color c = trial % 3 == 0 ? plat::kWhite : plat::rgb(rng() % 256, rng() % 256, rng() % 256);
        Uint32 pair[2] = {static_cast<Uint32>(rng()), static_cast<Uint32>(rng())};
        Uint32 one[2] = {pair[0], pair[1]};
        plat::sdl::sample_add2(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], f[0], f[1], f[2], f[3], am, c, pair);
        plat::sdl::sample_blend(q[0], q[1], q[2], q[3], f[0], f[1], am, c, true, one[0]);
        plat::sdl::sample_blend(q[4], q[5], q[6], q[7], f[2], f[3], am, c, true, one[1]);
        ASSERT_EQ(pair[0], one[0]) << "trial " << trial;
        ASSERT_EQ(pair[1], one[1]) << "trial " << trial;
    }
}
#endif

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
