#include "platform/sdl/blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::sdl {

namespace {

// x / 255, rounded, for x up to 255 * 255.
unsigned div255(unsigned x) { return ((x + 128) * 257) >> 16; }

}  // namespace

void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    const unsigned cr = c.r, cg = c.g, cb = c.b;
    for (int i = 0; i < n; ++i) {
        Uint32 s = src[i];
        if (s < 0x01000000u) continue;  // fully transparent
        unsigned sa = div255((s >> 24) * am);
        if (sa == 0) continue;
        unsigned sr = div255(((s >> 16) & 0xff) * cr), sg = div255(((s >> 8) & 0xff) * cg), sb = div255((s & 0xff) * cb);
        Uint32 d = dst[i];
        unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
        if (add) {
            dr = std::min(255u, dr + div255(sr * sa));
            dg = std::min(255u, dg + div255(sg * sa));
            db = std::min(255u, db + div255(sb * sa));
        } else {
            unsigned ia = 255 - sa;
            dr = div255(sr * sa + dr * ia);
            dg = div255(sg * sa + dg * ia);
            db = div255(sb * sa + db * ia);
            da = sa + div255(da * ia);
        }
        dst[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    int i = 0;
#if defined(__SSE2__)
    // Two pixels at a time, a channel in each 16-bit lane; the same sums as the plain form (a
    // clear or fully faded pixel leaves the target as it is there, and does here too).
    const __m128i zero = _mm_setzero_si128(), k128 = _mm_set1_epi16(128), k257 = _mm_set1_epi16(257),
                  k255 = _mm_set1_epi16(255), fade = _mm_set1_epi16(static_cast<short>(am));
    const short r = c.r, g = c.g, b = c.b;
    const __m128i tint = _mm_set_epi16(0, r, g, b, 0, r, g, b);  // the alpha lanes get 0
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto div = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, k128), k257); };
    for (; i + 2 <= n; i += 2) {
        const __m128i sp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        const __m128i s = _mm_unpacklo_epi8(sp, zero);
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i sa = div(_mm_mullo_epi16(a, fade));
        const __m128i t = div(_mm_mullo_epi16(s, tint));
        const __m128i dp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
        __m128i out;
        if (add) {
            out = _mm_adds_epu8(dp, _mm_packus_epi16(div(_mm_mullo_epi16(t, sa)), zero));
        } else {
            const __m128i d = _mm_unpacklo_epi8(dp, zero);
            const __m128i mixed = div(_mm_add_epi16(_mm_mullo_epi16(t, sa), _mm_mullo_epi16(d, _mm_sub_epi16(k255, sa))));
            out = _mm_packus_epi16(_mm_add_epi16(mixed, _mm_and_si128(sa, alpha_lanes)), zero);
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    blend_span_plain(src + i, dst + i, n - i, am, c, add);
}

#if defined(__SSE2__)
bool sample_blend(Uint32 q0, Uint32 q1, Uint32 q2, Uint32 q3, unsigned fu, unsigned fv, unsigned am, Color c, bool add,
                  Uint32& d) {
    const __m128i zero = _mm_setzero_si128();
    // Across: q0 and q1 (q2 and q3) channel by channel against 256 - fu and fu.
    const __m128i across = _mm_set1_epi32(static_cast<int>((256 - fu) | (fu << 16)));
    const __m128i top = _mm_madd_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(q0)), _mm_cvtsi32_si128(static_cast<int>(q1))), zero),
        across);
    const __m128i bottom = _mm_madd_epi16(
        _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(q2)), _mm_cvtsi32_si128(static_cast<int>(q3))), zero),
        across);
    // Down, in floats: every product and the sum stay below 2^24, so they are exact.
    const __m128 sum = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(top), _mm_set1_ps(static_cast<float>(256 - fv))),
                                  _mm_mul_ps(_mm_cvtepi32_ps(bottom), _mm_set1_ps(static_cast<float>(fv))));
    const __m128i mix32 = _mm_srli_epi32(_mm_cvttps_epi32(sum), 16);  // b g r a, each at most 255
    const __m128i mix = _mm_packs_epi32(mix32, zero);                 // 16-bit lanes 0..3
    const __m128i k128 = _mm_set1_epi16(128), k257 = _mm_set1_epi16(257);
    auto div = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, k128), k257); };
    const __m128i fade = _mm_set1_epi16(static_cast<short>(am));
    const unsigned sa = static_cast<unsigned>(_mm_extract_epi16(div(_mm_mullo_epi16(mix, fade)), 3));
    if (sa == 0) return true;
    const __m128i tint = _mm_set_epi16(0, 0, 0, 0, 0, c.r, c.g, c.b);  // the alpha lane gets 0
    const __m128i s = div(_mm_mullo_epi16(div(_mm_mullo_epi16(mix, tint)), fade));
    const __m128i dp = _mm_cvtsi32_si128(static_cast<int>(d));
    __m128i out;
    if (add) {
        out = _mm_adds_epu8(dp, _mm_packus_epi16(s, zero));
    } else {
        const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - sa));
        const __m128i kept = div(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), ia));
        const __m128i alpha = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(sa), 0, 0, 0);
        out = _mm_packus_epi16(_mm_add_epi16(_mm_add_epi16(s, kept), alpha), zero);
    }
    d = static_cast<Uint32>(_mm_cvtsi128_si32(out));
    return true;
}
#endif

}  // namespace plat::sdl
