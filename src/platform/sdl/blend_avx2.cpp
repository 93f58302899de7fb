// The widest blends again with AVX2, for the processors that have it: the same arithmetic as
// the SSE2 forms in blend.cpp, on twice as many pixels an instruction. Only the functions
// defined between the target pragmas use AVX2; every header is included before them, so no
// inline function of a header is compiled for AVX2 here.

#include "platform/sdl/blend.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

#include <cmath>
#include <utility>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace plat::sdl::avx2 {

namespace {

__m256i div255(__m256i x) { return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257)); }

// Each pixel's alpha in its four 16-bit lanes.
__m256i spread_alpha(__m256i s) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff); }

__m256i four_lanes(short a, short r, short g, short b) {
    return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
}

// The eight pixels at p, or at a row's end only those of them `inside` selects (the others
// read as 0, and are not written).
__m256i load8(const Uint32* p, bool whole, __m256i inside) {
    return whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
                 : _mm256_maskload_epi32(reinterpret_cast<const int*>(p), inside);
}
void store8(Uint32* p, bool whole, __m256i inside, __m256i v) {
    if (whole)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), inside, v);
}

// See bilinear2 and sample_light2: four samples, two in each 128-bit half.
__m256i sample_light4(__m256i p0, __m256i p1, __m256i p2, __m256i p3, __m256i u1, __m256i v1, __m256i tint,
                      __m256i fade) {
    const __m256i k256 = _mm256_set1_epi16(256), low = _mm256_set1_epi16(0xff);
    const __m256i u0 = _mm256_sub_epi16(k256, u1), v0 = _mm256_sub_epi16(k256, v1);
    const __m256i top = _mm256_add_epi16(_mm256_mullo_epi16(p0, u0), _mm256_mullo_epi16(p1, u1));
    const __m256i bottom = _mm256_add_epi16(_mm256_mullo_epi16(p2, u0), _mm256_mullo_epi16(p3, u1));
    const __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(top, 8), v0),
                                          _mm256_mullo_epi16(_mm256_srli_epi16(bottom, 8), v1));
    const __m256i lows = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(top, low), v0),
                                          _mm256_mullo_epi16(_mm256_and_si256(bottom, low), v1));
    const __m256i mix = _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(lows, 8)), 8);
    return div255(_mm256_mullo_epi16(div255(_mm256_mullo_epi16(mix, tint)), fade));
}

template <bool Add>
void samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                 Uint32* d) {
    const __m128i zero = _mm_setzero_si128();
    const __m256i zero8 = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
    const short ta = Add ? 0 : 255;  // laid over, the alpha lanes carry the sample's alpha
    const __m256i tint = four_lanes(ta, c.r, c.g, c.b), fade = _mm256_set1_epi16(static_cast<short>(am));
    SampleWalk walk(pixels, pitch, su, sv, dsu, dsv);
    int k = 0;
    for (; k + 4 <= n; k += 4, walk.next()) {
        __m128i t4[4], b4[4];
        walk.texels(t4, b4);
        // Samples 0 and 1 in the low half, 2 and 3 in the high one, their left texels before
        // their right ones (as the SSE2 form has them).
        const __m256i t = _mm256_set_m128i(_mm_unpacklo_epi32(t4[2], t4[3]), _mm_unpacklo_epi32(t4[0], t4[1]));
        const __m256i b = _mm256_set_m128i(_mm_unpacklo_epi32(b4[2], b4[3]), _mm_unpacklo_epi32(b4[0], b4[1]));
        if (_mm256_testz_si256(_mm256_or_si256(t, b), _mm256_or_si256(t, b))) continue;  // clear texels give nothing
        const __m128i f = walk.fractions();
        const __m128i fu = _mm_unpacklo_epi16(f, f), fv = _mm_unpackhi_epi16(f, f);
        const __m256i u1 = _mm256_set_m128i(_mm_unpackhi_epi32(fu, fu), _mm_unpacklo_epi32(fu, fu));
        const __m256i v1 = _mm256_set_m128i(_mm_unpackhi_epi32(fv, fv), _mm_unpacklo_epi32(fv, fv));
        const __m256i s = sample_light4(_mm256_unpacklo_epi8(t, zero8), _mm256_unpackhi_epi8(t, zero8),
                                        _mm256_unpacklo_epi8(b, zero8), _mm256_unpackhi_epi8(b, zero8), u1, v1, tint, fade);
        auto* out = reinterpret_cast<__m128i*>(d + k);
        const __m128i dp = _mm_loadu_si128(out);
        __m256i r;
        if constexpr (Add) {
            r = s;
        } else {
            // Two target pixels in each half, as the samples are.
            const __m256i dd = _mm256_set_m128i(_mm_unpackhi_epi8(dp, zero), _mm_unpacklo_epi8(dp, zero));
            r = _mm256_add_epi16(s, div255(_mm256_mullo_epi16(dd, _mm256_sub_epi16(k255, spread_alpha(s)))));
        }
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r, zero8), 0x08);  // halves' low quads
        const __m128i bytes = _mm256_castsi256_si128(packed);
        _mm_storeu_si128(out, Add ? _mm_adds_epu8(dp, bytes) : bytes);
    }
    if (k < n) blend_samples_row_sse2(pixels, pitch, walk.su, walk.sv, dsu, dsv, n - k, am, c, Add, d + k);
}

// The samples of a grey image, eight a step: each one's four alphas read at once from its
// quad, mixed across and down in 32-bit lanes (the same sums as bilinear2's), then spread to
// the pixel's channels and tinted, faded and blended as in samples_row.
template <bool Add>
void grey_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c, Uint32* d) {
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255), k256 = _mm256_set1_epi32(256);
    const __m256i byte = _mm256_set1_epi32(0xff), pair = _mm256_set1_epi32(0x00ff00ff);
    const short ta = Add ? 0 : 255;  // laid over, the alpha lanes carry the sample's alpha
    const __m256i tint = four_lanes(ta, c.r, c.g, c.b), fade = _mm256_set1_epi16(static_cast<short>(am));
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), qw = _mm256_set1_epi32(g.w);
    __m256i pu = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(su)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dsu))));
    __m256i pv = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(sv)), _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dsv))));
    const __m256i step_u = _mm256_set1_epi32(static_cast<int>(8 * dsu)), step_v = _mm256_set1_epi32(static_cast<int>(8 * dsv));
    auto light = [&](__m256i mix) { return div255(_mm256_mullo_epi16(div255(_mm256_mullo_epi16(mix, tint)), fade)); };
    auto over = [&](__m256i s, __m256i dp) {
        return _mm256_add_epi16(s, div255(_mm256_mullo_epi16(dp, _mm256_sub_epi16(k255, spread_alpha(s)))));
    };
    // The last one to seven samples too: their quads gathered and their pixels loaded and
    // stored under a mask.
    for (int k = 0; k < n; k += 8, pu = _mm256_add_epi32(pu, step_u), pv = _mm256_add_epi32(pv, step_v)) {
        const bool whole = k + 8 <= n;
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), lane);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(pv, 16), qw), _mm256_srli_epi32(pu, 16));
        const auto* quads = reinterpret_cast<const int*>(g.quads);
        const __m256i q = whole ? _mm256_i32gather_epi32(quads, at, 4)
                                : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), quads, at, inside, 4);
        if (_mm256_testz_si256(q, q)) continue;  // clear texels give nothing
        const __m256i fu = _mm256_and_si256(_mm256_srli_epi32(pu, 8), byte), fv = _mm256_and_si256(_mm256_srli_epi32(pv, 8), byte);
        const __m256i across = _mm256_or_si256(_mm256_sub_epi32(k256, fu), _mm256_slli_epi32(fu, 16));
        const __m256i top = _mm256_madd_epi16(_mm256_and_si256(q, pair), across);
        const __m256i bottom = _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi32(q, 8), pair), across);
        // top * (256 - fv) + bottom * fv, over 65536: at most 255.
        const __m256i mix = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_slli_epi32(top, 8), _mm256_mullo_epi32(_mm256_sub_epi32(bottom, top), fv)), 16);
        // Each sample's mix in its pixel's four lanes: pixels 0, 1, 4, 5 in one register and
        // 2, 3, 6, 7 in the other, as the target's unpackings have them.
        const __m256i m16 = _mm256_packs_epi32(mix, mix), twice = _mm256_unpacklo_epi16(m16, m16);
        const __m256i lo = light(_mm256_unpacklo_epi32(twice, twice)), hi = light(_mm256_unpackhi_epi32(twice, twice));
        const __m256i dp = load8(d + k, whole, inside);
        __m256i r;
        if constexpr (Add)
            r = _mm256_adds_epu8(dp, _mm256_packus_epi16(lo, hi));
        else
            r = _mm256_packus_epi16(over(lo, _mm256_unpacklo_epi8(dp, zero)), over(hi, _mm256_unpackhi_epi8(dp, zero)));
        store8(d + k, whole, inside, r);
    }
}

}  // namespace

void grey_samples_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c, bool add,
                      Uint32* d) {
    if (add)
        grey_row<true>(g, su, sv, dsu, dsv, n, am, c, d);
    else
        grey_row<false>(g, su, sv, dsu, dsv, n, am, c, d);
}

void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255), fade = _mm256_set1_epi16(static_cast<short>(am));
    const bool white = c == kWhite;  // x * 255 / 255 rounded is x: no tint to apply
    const __m256i tint = four_lanes(0, c.r, c.g, c.b);
    const __m256i alpha_lanes = four_lanes(-1, 0, 0, 0);
    auto colour = [&](__m256i s) { return white ? _mm256_andnot_si256(alpha_lanes, s) : div255(_mm256_mullo_epi16(s, tint)); };
    // The last one to seven pixels too, with masked loads and stores.
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (; i < n; i += 8) {
        const bool whole = i + 8 <= n;
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i sp = load8(src + i, whole, inside), dp = load8(dst + i, whole, inside);
        // Pixels 0, 1, 4, 5 in the low unpacking, 2, 3, 6, 7 in the high one; packing puts them back.
        const __m256i slo = _mm256_unpacklo_epi8(sp, zero), shi = _mm256_unpackhi_epi8(sp, zero);
        const __m256i alo = div255(_mm256_mullo_epi16(spread_alpha(slo), fade)),
                      ahi = div255(_mm256_mullo_epi16(spread_alpha(shi), fade));
        const __m256i tlo = _mm256_mullo_epi16(colour(slo), alo), thi = _mm256_mullo_epi16(colour(shi), ahi);
        __m256i out;
        if (add) {
            out = _mm256_adds_epu8(dp, _mm256_packus_epi16(div255(tlo), div255(thi)));
        } else {
            auto over = [&](__m256i t, __m256i sa, __m256i d) {
                const __m256i mixed = div255(_mm256_add_epi16(t, _mm256_mullo_epi16(d, _mm256_sub_epi16(k255, sa))));
                return _mm256_add_epi16(mixed, _mm256_and_si256(sa, alpha_lanes));
            };
            out = _mm256_packus_epi16(over(tlo, alo, _mm256_unpacklo_epi8(dp, zero)), over(thi, ahi, _mm256_unpackhi_epi8(dp, zero)));
        }
        store8(dst + i, whole, inside, out);
    }
}

void blit_span(const Uint32* src, Uint32* dst, int n) {
    // See the SSE2 form: eight pixels a step, the last one to seven under a mask.
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255), alpha_lanes = four_lanes(255, 0, 0, 0);
    const __m256i opaque_alpha = _mm256_set1_epi32(255), lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    auto half = [&](__m256i s, __m256i d) {
        const __m256i a = spread_alpha(s);
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alpha_lanes)), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(k255, a)), 8));
    };
    for (int i = 0; i < n; i += 8) {
        const bool whole = i + 8 <= n;
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
        const __m256i sp = load8(src + i, whole, inside), dp = load8(dst + i, whole, inside);
        const __m256i mixed = _mm256_packus_epi16(half(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero)),
                                                  half(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero)));
        const __m256i a = _mm256_srli_epi32(sp, 24);
        const __m256i out = _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, sp, _mm256_cmpeq_epi32(a, opaque_alpha)), dp,
                                               _mm256_cmpeq_epi32(a, zero));
        store8(dst + i, whole, inside, out);
    }
}

void band_row(Uint32* row, int width, int from, int to, const Band& b) {
    // Eight pixels a step, the cover in doubles with the plain form's operations (four a
    // register), the blend in 16-bit lanes with x / 255 truncated as (x * 0x8081) >> 23. Pixels
    // past `to` are written back unchanged while eight fit in the row; at the row's end the
    // loads and stores are masked (masked stores are slow on some processors).
    const __m256d half = _mm256_set1_pd(0.5), ax = _mm256_set1_pd(b.ax), nx = _mm256_set1_pd(b.nx),
                  across = _mm256_set1_pd(b.across), inner = _mm256_set1_pd(b.inner), outer = _mm256_set1_pd(b.outer),
                  fall = _mm256_set1_pd(b.fall), core = _mm256_set1_pd(b.core), one = _mm256_set1_pd(1.0),
                  zero_d = _mm256_setzero_pd(), sign = _mm256_set1_pd(-0.0);
    const __m256i zero = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255), k8081 = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i alpha_lanes = four_lanes(-1, 0, 0, 0), colour = four_lanes(0, b.c.r, b.c.g, b.c.b);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), last = _mm256_set1_epi32(to);
    auto alpha4 = [&](__m128i idx) {
        const __m256d x = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(idx), half), ax);
        const __m256d d = _mm256_andnot_pd(sign, _mm256_add_pd(_mm256_mul_pd(x, nx), across));
        const __m256d soft = _mm256_max_pd(_mm256_mul_pd(_mm256_sub_pd(outer, d), fall), zero_d);
        const __m256d full = _mm256_cmp_pd(d, inner, _CMP_LE_OQ);
        const __m256d cover = _mm256_or_pd(_mm256_and_pd(full, one), _mm256_andnot_pd(full, soft));
        return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(core, cover), half));
    };
    auto blend = [&](__m256i p, __m256i sa) {  // pixels as 16-bit lanes, their alphas in all four lanes each
        const __m256i num = _mm256_add_epi16(_mm256_mullo_epi16(colour, sa), _mm256_mullo_epi16(p, _mm256_sub_epi16(k255, sa)));
        const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(num, k8081), 7);
        return b.alpha ? _mm256_add_epi16(q, _mm256_and_si256(sa, alpha_lanes)) : _mm256_andnot_si256(alpha_lanes, q);
    };
    for (int i = from; i <= to; i += 8) {
        const __m256i idx = _mm256_add_epi32(lane, _mm256_set1_epi32(i));
        const __m256i inside = _mm256_xor_si256(_mm256_cmpgt_epi32(idx, last), _mm256_set1_epi32(-1));
        // A thin band's rows are often four pixels or fewer: their second half is not worked out.
        const __m128i high = to - i >= 4 ? alpha4(_mm256_extracti128_si256(idx, 1)) : _mm_setzero_si128();
        const __m256i sa = _mm256_and_si256(inside, _mm256_set_m128i(high, alpha4(_mm256_castsi256_si128(idx))));
        const __m256i none = _mm256_cmpeq_epi32(sa, zero);
        if (_mm256_movemask_epi8(none) == -1) continue;
        const bool whole = i + 8 <= width;
        const __m256i p = load8(row + i, whole, inside);
        // Pixels 0, 1, 4, 5 in the low unpacking, 2, 3, 6, 7 in the high one, each alpha
        // spread to its pixel's four lanes the same way.
        const __m256i s16 = _mm256_packs_epi32(sa, sa), s = _mm256_unpacklo_epi16(s16, s16);
        const __m256i out = _mm256_packus_epi16(blend(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi32(s, s)),
                                                blend(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi32(s, s)));
        // Pixels the band does not reach stay as they are (their top byte too).
        const __m256i kept = _mm256_or_si256(_mm256_and_si256(none, p), _mm256_andnot_si256(none, out));
        store8(row + i, whole, inside, kept);
    }
}

void band_ranges(const BandRows& g, int j0, int n, int* from, int* to) {
    // Four rows a step, with band_ranges_plain's operations in each lane (IEEE sums, products
    // and quotients, and ceil and floor, give the same doubles there).
    const __m256d half = _mm256_set1_pd(0.5), ay = _mm256_set1_pd(g.ay), ax = _mm256_set1_pd(g.ax);
    const __m128i first = _mm_set1_epi32(g.first), last = _mm_set1_epi32(g.last), none = _mm_set1_epi32(kNoRow);
    for (int k = 0; k < n; k += 4) {
        const __m256d py = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(j0 + k), _mm_setr_epi32(0, 1, 2, 3))), half), ay);
        __m256d lo = _mm256_set1_pd(g.first + 0.5 - g.ax), hi = _mm256_set1_pd(g.last + 0.5 - g.ax);
        __m256d empty = _mm256_setzero_pd();
        auto keep = [&](double step, __m256d base, double low, double high) {
            const __m256d l = _mm256_set1_pd(low), h = _mm256_set1_pd(high);
            if (std::abs(step) < 1e-12) {
                empty = _mm256_or_pd(empty, _mm256_or_pd(_mm256_cmp_pd(base, l, _CMP_LT_OQ), _mm256_cmp_pd(base, h, _CMP_GT_OQ)));
                return;
            }
            const __m256d s = _mm256_set1_pd(step);
            __m256d e0 = _mm256_div_pd(_mm256_sub_pd(l, base), s), e1 = _mm256_div_pd(_mm256_sub_pd(h, base), s);
            if (step < 0) std::swap(e0, e1);  // the quotients' order follows the step's sign
            lo = _mm256_max_pd(e0, lo), hi = _mm256_min_pd(e1, hi);
        };
        keep(g.ux, _mm256_mul_pd(py, _mm256_set1_pd(g.uy)), 0, g.len);
        keep(g.nx, _mm256_mul_pd(py, _mm256_set1_pd(g.ny)), -g.outer, g.outer);
        empty = _mm256_or_pd(empty, _mm256_cmp_pd(lo, hi, _CMP_GT_OQ));
        const __m128i x0 = _mm256_cvttpd_epi32(_mm256_round_pd(_mm256_sub_pd(_mm256_add_pd(lo, ax), half), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
        const __m128i x1 = _mm256_cvttpd_epi32(_mm256_round_pd(_mm256_sub_pd(_mm256_add_pd(hi, ax), half), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
        const __m128i skip = _mm256_cvtpd_epi32(_mm256_and_pd(empty, _mm256_set1_pd(-1.0)));  // -1 where empty
        __m128i f = _mm_max_epi32(x0, first), t = _mm_min_epi32(x1, last);
        f = _mm_blendv_epi8(f, none, skip);
        int fs[4], ts[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(fs), f);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ts), t);
        for (int q = 0; q < 4 && k + q < n; ++q) from[k + q] = fs[q], to[k + q] = ts[q];
    }
}

void blend_samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                       bool add, Uint32* d) {
    if (add)
        samples_row<true>(pixels, pitch, su, sv, dsu, dsv, n, am, c, d);
    else
        samples_row<false>(pixels, pitch, su, sv, dsu, dsv, n, am, c, d);
}

}  // namespace plat::sdl::avx2

#pragma GCC pop_options

#endif
