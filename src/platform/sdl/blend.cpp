/*
 * Blends a row of tinted, faded ARGB pixels onto another row, or lays one constant colour over a
 * row. With SSE2 the span functions handle pixels in blocks and pass the remainder to the plain
 * versions, which otherwise do the whole row. Both paths must round alike, or the last pixels of a
 * row would differ from the rest, so a change to one needs the same change in the other.
 */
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

// `am` fades the whole span and must stay within 0..255 to keep the products in range for
// `div255`.
void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    const unsigned cr = c.r, cg = c.g, cb = c.b;
    for (int i = 0; i < n; ++i) {
        Uint32 s = src[i];
        if (s < 0x01000000u) continue;  // fully transparent
        // A source alpha of 200 with `am` 128 gives 25600 / 255, rounded to 100.
        unsigned sa = div255((s >> 24) * am);
        if (sa == 0) continue;
        unsigned sr = div255(((s >> 16) & 0xff) * cr), sg = div255(((s >> 8) & 0xff) * cg), sb = div255((s & 0xff) * cb);
        Uint32 d = dst[i];
        unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
        if (add) {
            // Adding saturates at 255 and leaves the target's alpha alone.
            dr = std::min(255u, dr + div255(sr * sa));
            dg = std::min(255u, dg + div255(sg * sa));
            db = std::min(255u, db + div255(sb * sa));
        } else {
            unsigned ia = 255 - sa;
            // The weights sa and ia sum to 255, so the sum stays within 255 * 255 and is rounded
            // once. The result is not divided by the new alpha, so the target's colours are
            // treated as premultiplied.
            dr = div255(sr * sa + dr * ia);
            dg = div255(sg * sa + dg * ia);
            db = div255(sb * sa + db * ia);
            // An opaque target stays opaque: with sa 100, 100 + 155 = 255.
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
    // Same result as `div255`: 65025 + 128 still fits an unsigned 16-bit lane, and the high half
    // of the product is the shift by 16. The multiply must be the unsigned one.
    auto div = [&](__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, k128), k257); };
    for (; i + 2 <= n; i += 2) {
        const __m128i sp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
        const __m128i s = _mm_unpacklo_epi8(sp, zero);
        // Copies each pixel's alpha into all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i sa = div(_mm_mullo_epi16(a, fade));
        const __m128i t = div(_mm_mullo_epi16(s, tint));
        const __m128i dp = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
        __m128i out;
        if (add) {
            out = _mm_adds_epu8(dp, _mm_packus_epi16(div(_mm_mullo_epi16(t, sa)), zero));
        } else {
            const __m128i d = _mm_unpacklo_epi8(dp, zero);
            // The alpha lane of `t` is 0, so here it holds only the faded target alpha; the
            // source's share is added in the next step.
            const __m128i mixed = div(_mm_add_epi16(_mm_mullo_epi16(t, sa), _mm_mullo_epi16(d, _mm_sub_epi16(k255, sa))));
            out = _mm_packus_epi16(_mm_add_epi16(mixed, _mm_and_si128(sa, alpha_lanes)), zero);
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    blend_span_plain(src + i, dst + i, n - i, am, c, add);
}


// pr, pg and pb must already be multiplied by `a` and not exceed it, or a sum could pass 255 and
// spill into the next channel. With a 128, pr 128 and a target of 255: 127 + 128 = 255.
void fill_span_plain(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha) {
    const unsigned inva = 255 - a;
    for (int i = 0; i < n; ++i) {
        const Uint32 d = dst[i];
        const unsigned r = ((d >> 16) & 0xff) * inva / 255 + pr, g = ((d >> 8) & 0xff) * inva / 255 + pg,
                       b = (d & 0xff) * inva / 255 + pb;
        // Without `alpha` the top byte is written as 0, not preserved.
        const unsigned da = alpha ? (d >> 24) * inva / 255 + a : 0;
        dst[i] = (da << 24) | (r << 16) | (g << 8) | b;
    }
}

void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes; x / 255 (x up to 255 * 255) as (x + 1 + (x >> 8)) >> 8.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), inva = _mm_set1_epi16(static_cast<short>(255 - a));
    const short ca = alpha ? static_cast<short>(a) : 0;
    const __m128i colour = _mm_set_epi16(ca, static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb), ca,
                                         static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb));
    // Zeroing `ca` is not enough, as the target's scaled alpha would remain in the top byte; the
    // mask clears it as the plain form does.
    const __m128i keep = alpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
    auto half = [&](__m128i d) {
        // This division truncates, matching the plain fill, unlike the rounding one in
        // `blend_span`. At the top of the range, 65025 + 1 + 254 = 65280 still fits 16 bits and
        // gives 255.
        const __m128i x = _mm_mullo_epi16(d, inva);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), colour);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(out, keep));
    }
#endif
    // Finishes the up to three leftover pixels, or the whole span without SSE2.
    fill_span_plain(dst + i, n - i, pr, pg, pb, a, alpha);
}

}  // namespace plat::sdl
