// The heaviest blends once more with AVX-512 (BW), for the processors that have it: the same
// arithmetic as the AVX2 forms in blend_avx2.cpp on sixteen pixels a step, the last ones under
// a mask. As there, only the code between the target pragmas uses the wider instructions, and
// every header is included before them.

#include "platform/sdl/blend.h"

#if defined(GAME_AVX2_BLENDS)
#include <immintrin.h>

#include <cstdint>

#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw")
// GCC 12's AVX-512 intrinsics start many results from a deliberately undefined register, and
// warn wherever they are inlined that it may be used uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace plat::sdl::avx512 {

namespace {

__m512i div255(__m512i x) { return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257)); }

// Each pixel's alpha in its four 16-bit lanes.
__m512i spread_alpha(__m512i s) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xff), 0xff); }

__m512i four_lanes(std::uint16_t a, std::uint16_t r, std::uint16_t g, std::uint16_t b) {
    const std::uint64_t lanes = std::uint64_t{a} << 48 | std::uint64_t{r} << 32 | std::uint64_t{g} << 16 | b;
    return _mm512_set1_epi64(static_cast<long long>(lanes));
}

// See avx2::grey_row: sixteen samples a step.
template <bool Add>
void grey_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c, Uint32* d) {
    const __m512i zero = _mm512_setzero_si512(), k255 = _mm512_set1_epi16(255), k256 = _mm512_set1_epi32(256);
    const __m512i byte = _mm512_set1_epi32(0xff), pair = _mm512_set1_epi32(0x00ff00ff);
    const std::uint16_t ta = Add ? 0 : 255;  // laid over, the alpha lanes carry the sample's alpha
    const __m512i tint = four_lanes(ta, c.r, c.g, c.b), fade = _mm512_set1_epi16(static_cast<short>(am));
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), qw = _mm512_set1_epi32(g.w);
    __m512i pu = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(su)), _mm512_mullo_epi32(lane, _mm512_set1_epi32(static_cast<int>(dsu))));
    __m512i pv = _mm512_add_epi32(_mm512_set1_epi32(static_cast<int>(sv)), _mm512_mullo_epi32(lane, _mm512_set1_epi32(static_cast<int>(dsv))));
    const __m512i step_u = _mm512_set1_epi32(static_cast<int>(16 * dsu)), step_v = _mm512_set1_epi32(static_cast<int>(16 * dsv));
    auto light = [&](__m512i mix) { return div255(_mm512_mullo_epi16(div255(_mm512_mullo_epi16(mix, tint)), fade)); };
    auto over = [&](__m512i s, __m512i dp) {
        return _mm512_add_epi16(s, div255(_mm512_mullo_epi16(dp, _mm512_sub_epi16(k255, spread_alpha(s)))));
    };
    for (int k = 0; k < n; k += 16, pu = _mm512_add_epi32(pu, step_u), pv = _mm512_add_epi32(pv, step_v)) {
        const __mmask16 inside = n - k >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (n - k)) - 1);
        const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(pv, 16), qw), _mm512_srli_epi32(pu, 16));
        const __m512i q = _mm512_mask_i32gather_epi32(zero, inside, at, g.quads, 4);
        if (_mm512_test_epi32_mask(q, q) == 0) continue;  // clear texels give nothing
        const __m512i fu = _mm512_and_si512(_mm512_srli_epi32(pu, 8), byte), fv = _mm512_and_si512(_mm512_srli_epi32(pv, 8), byte);
        const __m512i across = _mm512_or_si512(_mm512_sub_epi32(k256, fu), _mm512_slli_epi32(fu, 16));
        const __m512i top = _mm512_madd_epi16(_mm512_and_si512(q, pair), across);
        const __m512i bottom = _mm512_madd_epi16(_mm512_and_si512(_mm512_srli_epi32(q, 8), pair), across);
        const __m512i mix = _mm512_srli_epi32(
            _mm512_add_epi32(_mm512_slli_epi32(top, 8), _mm512_mullo_epi32(_mm512_sub_epi32(bottom, top), fv)), 16);
        const __m512i m16 = _mm512_packs_epi32(mix, mix), twice = _mm512_unpacklo_epi16(m16, m16);
        const __m512i lo = light(_mm512_unpacklo_epi32(twice, twice)), hi = light(_mm512_unpackhi_epi32(twice, twice));
        const __m512i dp = _mm512_maskz_loadu_epi32(inside, d + k);
        __m512i r;
        if constexpr (Add)
            r = _mm512_adds_epu8(dp, _mm512_packus_epi16(lo, hi));
        else
            r = _mm512_packus_epi16(over(lo, _mm512_unpacklo_epi8(dp, zero)), over(hi, _mm512_unpackhi_epi8(dp, zero)));
        _mm512_mask_storeu_epi32(d + k, inside, r);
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

void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha) {
    // x / 255 (x up to 255 * 255) as (x + 1 + (x >> 8)) >> 8, as the SSE2 form has it.
    const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi16(1), inva = _mm512_set1_epi16(static_cast<short>(255 - a));
    const std::uint16_t ca = alpha ? static_cast<std::uint16_t>(a) : 0;
    const __m512i colour = four_lanes(ca, static_cast<std::uint16_t>(pr), static_cast<std::uint16_t>(pg), static_cast<std::uint16_t>(pb));
    const __m512i keep = _mm512_set1_epi32(alpha ? -1 : 0x00ffffff);
    auto half = [&](__m512i d) {
        const __m512i x = _mm512_mullo_epi16(d, inva);
        return _mm512_add_epi16(_mm512_srli_epi16(_mm512_add_epi16(_mm512_add_epi16(x, one), _mm512_srli_epi16(x, 8)), 8), colour);
    };
    for (int i = 0; i < n; i += 16) {
        const __mmask16 inside = n - i >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i d = _mm512_maskz_loadu_epi32(inside, dst + i);
        const __m512i out = _mm512_packus_epi16(half(_mm512_unpacklo_epi8(d, zero)), half(_mm512_unpackhi_epi8(d, zero)));
        _mm512_mask_storeu_epi32(dst + i, inside, _mm512_and_si512(out, keep));
    }
}

void blit_span(const Uint32* src, Uint32* dst, int n) {
    // See the SSE2 form: sixteen pixels a step. Clear pixels are not stored, opaque ones are
    // stored as they are.
    const __m512i zero = _mm512_setzero_si512(), k255 = _mm512_set1_epi16(255), alpha_lanes = four_lanes(255, 0, 0, 0);
    const __m512i opaque_alpha = _mm512_set1_epi32(255);
    auto half = [&](__m512i s, __m512i d) {
        const __m512i a = spread_alpha(s);
        return _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(s, _mm512_or_si512(a, alpha_lanes)), 8),
                                _mm512_srli_epi16(_mm512_mullo_epi16(d, _mm512_sub_epi16(k255, a)), 8));
    };
    for (int i = 0; i < n; i += 16) {
        const __mmask16 inside = n - i >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i sp = _mm512_maskz_loadu_epi32(inside, src + i);
        const __m512i a = _mm512_srli_epi32(sp, 24);
        const __mmask16 drawn = _mm512_mask_test_epi32_mask(inside, a, a);
        if (drawn == 0) continue;
        const __mmask16 opaque = _mm512_cmpeq_epi32_mask(a, opaque_alpha);
        const __m512i dp = _mm512_maskz_loadu_epi32(drawn & ~opaque, dst + i);
        const __m512i mixed = _mm512_packus_epi16(half(_mm512_unpacklo_epi8(sp, zero), _mm512_unpacklo_epi8(dp, zero)),
                                                  half(_mm512_unpackhi_epi8(sp, zero), _mm512_unpackhi_epi8(dp, zero)));
        _mm512_mask_storeu_epi32(dst + i, drawn, _mm512_mask_mov_epi32(mixed, opaque, sp));
    }
}

void band_row(Uint32* row, [[maybe_unused]] int width, int from, int to, const Band& b) {
    // See avx2::band_row: sixteen pixels a step, the cover eight at a time in doubles with the
    // plain form's operations, the blend with x / 255 truncated as (x * 0x8081) >> 23; the
    // pixels past `to` are left as they are by the store's mask.
    const __m512d half = _mm512_set1_pd(0.5), ax = _mm512_set1_pd(b.ax), nx = _mm512_set1_pd(b.nx),
                  across = _mm512_set1_pd(b.across), inner = _mm512_set1_pd(b.inner), outer = _mm512_set1_pd(b.outer),
                  fall = _mm512_set1_pd(b.fall), core = _mm512_set1_pd(b.core), one = _mm512_set1_pd(1.0),
                  zero_d = _mm512_setzero_pd();
    const __m512i zero = _mm512_setzero_si512(), k255 = _mm512_set1_epi16(255), k8081 = _mm512_set1_epi16(static_cast<short>(0x8081));
    const __m512i alpha_lanes = four_lanes(0xffff, 0, 0, 0);
    const __m512i colour = four_lanes(0, b.c.r, b.c.g, b.c.b);
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    auto alpha8 = [&](__m256i idx) {
        const __m512d x = _mm512_sub_pd(_mm512_add_pd(_mm512_cvtepi32_pd(idx), half), ax);
        const __m512d d = _mm512_abs_pd(_mm512_add_pd(_mm512_mul_pd(x, nx), across));
        const __m512d soft = _mm512_max_pd(_mm512_mul_pd(_mm512_sub_pd(outer, d), fall), zero_d);
        const __m512d cover = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(d, inner, _CMP_LE_OQ), soft, one);
        return _mm512_cvttpd_epi32(_mm512_add_pd(_mm512_mul_pd(core, cover), half));
    };
    auto blend = [&](__m512i p, __m512i sa) {  // pixels as 16-bit lanes, their alphas in all four lanes each
        const __m512i num = _mm512_add_epi16(_mm512_mullo_epi16(colour, sa), _mm512_mullo_epi16(p, _mm512_sub_epi16(k255, sa)));
        const __m512i q = _mm512_srli_epi16(_mm512_mulhi_epu16(num, k8081), 7);
        return b.alpha ? _mm512_add_epi16(q, _mm512_and_si512(sa, alpha_lanes)) : _mm512_andnot_si512(alpha_lanes, q);
    };
    for (int i = from; i <= to; i += 16) {
        const __mmask16 inside = to - i >= 15 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (to - i + 1)) - 1);
        const __m512i idx = _mm512_add_epi32(lane, _mm512_set1_epi32(i));
        // A thin band's rows are often eight pixels or fewer: their second half is not worked out.
        const __m256i high = to - i >= 8 ? alpha8(_mm512_extracti64x4_epi64(idx, 1)) : _mm256_setzero_si256();
        const __m512i sa =
            _mm512_maskz_mov_epi32(inside, _mm512_inserti64x4(_mm512_castsi256_si512(alpha8(_mm512_castsi512_si256(idx))), high, 1));
        // Pixels the band does not reach stay as they are (their top byte too).
        const __mmask16 drawn = _mm512_test_epi32_mask(sa, sa);
        if (drawn == 0) continue;
        const __m512i p = _mm512_maskz_loadu_epi32(drawn, row + i);
        const __m512i s16 = _mm512_packs_epi32(sa, sa), s = _mm512_unpacklo_epi16(s16, s16);
        const __m512i out = _mm512_packus_epi16(blend(_mm512_unpacklo_epi8(p, zero), _mm512_unpacklo_epi32(s, s)),
                                                blend(_mm512_unpackhi_epi8(p, zero), _mm512_unpackhi_epi32(s, s)));
        _mm512_mask_storeu_epi32(row + i, drawn, out);
    }
}

void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    const __m512i zero = _mm512_setzero_si512(), k255 = _mm512_set1_epi16(255), fade = _mm512_set1_epi16(static_cast<short>(am));
    const bool white = c == kWhite;  // x * 255 / 255 rounded is x: no tint to apply
    const __m512i tint = four_lanes(0, c.r, c.g, c.b);
    const __m512i alpha_lanes = four_lanes(0xffff, 0, 0, 0), colour_lanes = four_lanes(0, 0xffff, 0xffff, 0xffff);
    auto colour = [&](__m512i s) { return white ? _mm512_and_si512(s, colour_lanes) : div255(_mm512_mullo_epi16(s, tint)); };
    for (int i = 0; i < n; i += 16) {
        const __mmask16 inside = n - i >= 16 ? __mmask16{0xffff} : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i sp = _mm512_maskz_loadu_epi32(inside, src + i), dp = _mm512_maskz_loadu_epi32(inside, dst + i);
        // Pixels 0, 1, 4, 5, 8, 9, 12, 13 in the low unpacking, the others in the high one;
        // packing puts them back.
        const __m512i slo = _mm512_unpacklo_epi8(sp, zero), shi = _mm512_unpackhi_epi8(sp, zero);
        const __m512i alo = div255(_mm512_mullo_epi16(spread_alpha(slo), fade)),
                      ahi = div255(_mm512_mullo_epi16(spread_alpha(shi), fade));
        const __m512i tlo = _mm512_mullo_epi16(colour(slo), alo), thi = _mm512_mullo_epi16(colour(shi), ahi);
        __m512i out;
        if (add) {
            out = _mm512_adds_epu8(dp, _mm512_packus_epi16(div255(tlo), div255(thi)));
        } else {
            auto over = [&](__m512i t, __m512i sa, __m512i d) {
                const __m512i mixed = div255(_mm512_add_epi16(t, _mm512_mullo_epi16(d, _mm512_sub_epi16(k255, sa))));
                return _mm512_add_epi16(mixed, _mm512_and_si512(sa, alpha_lanes));
            };
            out = _mm512_packus_epi16(over(tlo, alo, _mm512_unpacklo_epi8(dp, zero)), over(thi, ahi, _mm512_unpackhi_epi8(dp, zero)));
        }
        _mm512_mask_storeu_epi32(dst + i, inside, out);
    }
}

}  // namespace plat::sdl::avx512

#pragma GCC diagnostic pop
#pragma GCC pop_options

#endif
