#include "platform/sdl/drawing/blend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The copies and fills are plain loops: the compiler vectorises them, for the x86-64 baseline
// and, in a clone picked when the program starts, for processors with AVX2. (An AVX-512 clone
// gave the same bytes but made the frames with many short rows, every folder open, slower.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GAME_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define GAME_CLONES
#endif

namespace plat::sdl {

namespace {

// x / 255, rounded, for x up to 255 * 255.
unsigned div255(unsigned x) { return ((x + 128) * 257) >> 16; }

// src[i] tinted, faded and laid over (or added to) d. A clear or fully faded pixel (sa = 0)
// gives every channel of the target back as it was, x * 255 / 255 rounded being x, in both
// modes: the rows need no branch.
template <bool Add>
[[gnu::always_inline]] inline Uint32 blend_pixel(Uint32 s, Uint32 d, unsigned am, Color c) {
    const unsigned sa = div255((s >> 24) * am), ia = 255 - sa;
    const unsigned sr = div255(((s >> 16) & 0xff) * c.r), sg = div255(((s >> 8) & 0xff) * c.g), sb = div255((s & 0xff) * c.b);
    const unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    unsigned r, g, b, a;
    if constexpr (Add) {
        r = std::min(255u, dr + div255(sr * sa));
        g = std::min(255u, dg + div255(sg * sa));
        b = std::min(255u, db + div255(sb * sa));
        a = da;
    } else {
        r = div255(sr * sa + dr * ia);
        g = div255(sg * sa + dg * ia);
        b = div255(sb * sa + db * ia);
        a = sa + div255(da * ia);
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

template <bool Add>
[[gnu::always_inline]] inline void blend_lanes(const Uint32* __restrict src, Uint32* __restrict dst, int n, unsigned am,
                                               Color c) {
    for (int i = 0; i < n; ++i) dst[i] = blend_pixel<Add>(src[i], dst[i], am, c);
}

GAME_CLONES void blend_over(const Uint32* src, Uint32* dst, int n, unsigned am, Color c) {
    blend_lanes<false>(src, dst, n, am, c);
}
GAME_CLONES void blend_add(const Uint32* src, Uint32* dst, int n, unsigned am, Color c) {
    blend_lanes<true>(src, dst, n, am, c);
}

}  // namespace

void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    if (add)
        blend_add(src, dst, n, am, c);
    else
        blend_over(src, dst, n, am, c);
}

void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i];
        if (s < 0x01000000u || div255((s >> 24) * am) == 0) continue;  // clear, or faded to nothing
        dst[i] = add ? blend_pixel<true>(s, dst[i], am, c) : blend_pixel<false>(s, dst[i], am, c);
    }
}

namespace {

// s blended over d with s's own alpha, as the blitter mixes a pixel that is neither clear nor opaque.
[[gnu::always_inline]] inline Uint32 blit_mix(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, ia = 255 - a;
    auto channel = [&](int shift, Uint32 k) {
        return ((((s >> shift) & 0xff) * k) >> 8) + ((((d >> shift) & 0xff) * ia) >> 8);
    };
    return channel(24, 255) << 24 | channel(16, a) << 16 | channel(8, a) << 8 | channel(0, a);
}

}  // namespace

void blit_span_plain(const Uint32* src, Uint32* dst, int n) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], a = s >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? s : blit_mix(s, dst[i]);
    }
}

// Every pixel mixed, then the clear and opaque ones picked out: no branch in the loop.
GAME_CLONES void blit_span(const Uint32* __restrict src, Uint32* __restrict dst, int n) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i], a = s >> 24, mixed = blit_mix(s, d);
        dst[i] = a == 0 ? d : a == 255 ? s : mixed;
    }
}

// x / 255 truncated, for x up to 255 * 255.
GAME_CLONES void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha) {
    const unsigned inva = 255 - a, top = alpha ? a : 0, keep = alpha ? 0xffffffffu : 0x00ffffffu;
    auto part = [&](Uint32 d, int shift) {
        const unsigned x = ((d >> shift) & 0xff) * inva;
        return (x + 1 + (x >> 8)) >> 8;
    };
    for (int i = 0; i < n; ++i) {
        const Uint32 d = dst[i];
        dst[i] = (((part(d, 24) + top) << 24) | ((part(d, 16) + pr) << 16) | ((part(d, 8) + pg) << 8) | (part(d, 0) + pb)) & keep;
    }
}

namespace {

double band_distance(int i, const Band& b) { return std::abs((i + 0.5 - b.ax) * b.nx + b.across); }

// The alpha (0..255) of the band at pixel i.
unsigned band_alpha(int i, const Band& b) {
    const double d = band_distance(i, b);
    const double cover = d <= b.inner ? 1.0 : std::max(0.0, (b.outer - d) * b.fall);
    return static_cast<unsigned>(b.core * cover + 0.5);
}

// The fully covered pixels of [from, to] (all of one alpha): an interval, as the signed
// distance only grows (or only falls) along the row, rounding included. Estimated, then
// moved to the exact ends; empty when first > second.
std::pair<int, int> band_core(int from, int to, const Band& b) {
    auto core = [&](int i) { return band_distance(i, b) <= b.inner; };
    int c0 = from, c1 = to;
    if (b.nx != 0) {
        double e0 = (-b.inner - b.across) / b.nx + b.ax - 0.5, e1 = (b.inner - b.across) / b.nx + b.ax - 0.5;
        if (e0 > e1) std::swap(e0, e1);
        c0 = static_cast<int>(std::clamp(std::ceil(e0), static_cast<double>(from), static_cast<double>(to) + 1));
        c1 = static_cast<int>(std::clamp(std::floor(e1), static_cast<double>(from) - 1, static_cast<double>(to)));
        if (c0 > c1) return {0, -1};
    }
    while (c0 > from && core(c0 - 1)) --c0;
    while (c0 <= c1 && !core(c0)) ++c0;
    while (c1 < to && c1 >= c0 && core(c1 + 1)) ++c1;
    while (c1 >= c0 && !core(c1)) --c1;
    return {c0, c1};
}

}  // namespace

void band_span_plain(Uint32* row, int from, int to, const Band& b) {
    const unsigned cr = b.c.r, cg = b.c.g, cb = b.c.b;
    for (int i = from; i <= to; ++i) {
        const unsigned sa = band_alpha(i, b);
        if (sa == 0) continue;
        const Uint32 p = row[i], ia = 255 - sa;
        const unsigned r = (cr * sa + ((p >> 16) & 0xff) * ia) / 255;
        const unsigned g = (cg * sa + ((p >> 8) & 0xff) * ia) / 255;
        const unsigned bl = (cb * sa + (p & 0xff) * ia) / 255;
        const unsigned al = b.alpha ? sa + (p >> 24) * ia / 255 : 0;
        row[i] = (al << 24) | (r << 16) | (g << 8) | bl;
    }
}

namespace {

// A band's constants are set once, then rows are painted: each(paint) calls
// paint(row, from, to, across) for every row, `across` being that row's part of the distance.
template <class Each>
void paint_band(Band b, int width, Each each) {
#if defined(__SSE2__)
    // Four pixels a step: the cover in doubles with the plain form's operations, the blend in
    // 16-bit lanes with x / 255 (x up to 255 * 255) truncated as (x * 0x8081) >> 23.
    const __m128d half = _mm_set1_pd(0.5), ax = _mm_set1_pd(b.ax), nx = _mm_set1_pd(b.nx);
    const __m128d inner = _mm_set1_pd(b.inner), outer = _mm_set1_pd(b.outer), fall = _mm_set1_pd(b.fall),
                  core = _mm_set1_pd(b.core), one = _mm_set1_pd(1.0), zero_d = _mm_setzero_pd(),
                  sign = _mm_set1_pd(-0.0);
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k8081 = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i colour = _mm_set_epi16(0, b.c.r, b.c.g, b.c.b, 0, b.c.r, b.c.g, b.c.b);
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i core_alpha = _mm_set1_epi32(static_cast<int>(static_cast<unsigned>(b.core + 0.5)));
    __m128d across = _mm_setzero_pd();
    Uint32* row = nullptr;
    auto alpha2 = [&](int k) {  // pixels k and k + 1
        const __m128d x = _mm_sub_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_set_epi32(0, 0, k + 1, k)), half), ax);
        const __m128d d = _mm_andnot_pd(sign, _mm_add_pd(_mm_mul_pd(x, nx), across));
        const __m128d soft = _mm_max_pd(_mm_mul_pd(_mm_sub_pd(outer, d), fall), zero_d);
        const __m128d cover = _mm_or_pd(_mm_and_pd(_mm_cmple_pd(d, inner), one), _mm_andnot_pd(_mm_cmple_pd(d, inner), soft));
        return _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(core, cover), half));
    };
    auto blend2 = [&](__m128i p, __m128i sa) {  // two pixels (16-bit lanes), their alphas in all four lanes each
        const __m128i num = _mm_add_epi16(_mm_mullo_epi16(colour, sa), _mm_mullo_epi16(p, _mm_sub_epi16(k255, sa)));
        const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(num, k8081), 7);
        return b.alpha ? _mm_add_epi16(q, _mm_and_si128(sa, alpha_lanes)) : _mm_andnot_si128(alpha_lanes, q);
    };
    auto blend4 = [&](int i, __m128i sa) {  // pixels i..i + 3, their alphas as four 32-bit lanes
        const __m128i none = _mm_cmpeq_epi32(sa, zero);
        if (_mm_movemask_epi8(none) == 0xffff) return;
        const __m128i s16 = _mm_packs_epi32(sa, sa), s = _mm_unpacklo_epi16(s16, s16);
        auto* at = reinterpret_cast<__m128i*>(row + i);
        const __m128i p = _mm_loadu_si128(at);
        const __m128i out = _mm_packus_epi16(blend2(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(s, s)),
                                             blend2(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(s, s)));
        // Pixels the band does not reach stay as they are (their top byte too).
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(none, p), _mm_andnot_si128(none, out)));
    };
    // Pixels lo..hi, four at a time while four fit in the row (the lanes past hi left as they
    // are), with the alphas alphas(i) gives for i..i + 3.
    auto run = [&](int lo, int hi, auto alphas) {
        for (int i = lo; i <= hi; i += 4) {
            if (i + 4 > width) return band_span_plain(row, i, hi, b);
            __m128i sa = alphas(i);
            if (i + 3 > hi) sa = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_add_epi32(lane, _mm_set1_epi32(i)), _mm_set1_epi32(hi)), sa);
            blend4(i, sa);
        }
    };
    auto soft = [&](int lo, int hi) { run(lo, hi, [&](int i) { return _mm_unpacklo_epi64(alpha2(i), alpha2(i + 2)); }); };
    auto paint = [&](Uint32* r, int from, int to, double a) {
        b.across = a;
        row = r;
        across = _mm_set1_pd(a);
        // Most of a wide band is its core, of one alpha: no cover to work out there. A short
        // row is done whole, quicker than finding its core.
        if (to - from < 16) return soft(from, to);
        const auto [c0, c1] = band_core(from, to, b);
        if (c0 > c1) return soft(from, to);
        soft(from, c0 - 1);
        run(c0, c1, [&](int) { return core_alpha; });
        soft(c1 + 1, to);
    };
#else
    (void)width;
    auto paint = [&](Uint32* r, int from, int to, double a) {
        b.across = a;
        band_span_plain(r, from, to, b);
    };
#endif
    each(paint);
}

}  // namespace

void band_span(Uint32* row, int width, int from, int to, const Band& b) {
    paint_band(b, width, [&](auto& paint) { paint(row, from, to, b.across); });
}

void band_ranges(const BandRows& g, int j0, int n, int* from, int* to) {
    for (int k = 0; k < n; ++k) {
        const double py = j0 + k + 0.5 - g.ay;
        // The columns kept, as a real interval: each bound found in x - ax is moved to the
        // column whose centre it is, and the clip's columns stay exact.
        double lo = g.first, hi = g.last;
        auto keep = [&](double step, double base, double low, double high) {
            // low <= base + step * x <= high
            if (std::abs(step) < 1e-12) {
                if (base < low || base > high) hi = lo - 1;
                return;
            }
            double e0 = (low - base) / step, e1 = (high - base) / step;
            if (e0 > e1) std::swap(e0, e1);
            lo = std::max(lo, e0 + g.ax - 0.5), hi = std::min(hi, e1 + g.ax - 0.5);
        };
        keep(g.ux, py * g.uy, 0, g.len);
        keep(g.nx, py * g.ny, -g.outer, g.outer);
        if (lo > hi) {
            from[k] = kNoRow;
            continue;
        }
        from[k] = static_cast<int>(std::ceil(lo));
        to[k] = static_cast<int>(std::floor(hi));
    }
}

void band_line(Uint32* pixels, int pitch, int width, const SDL_Rect& bounds, int y0, int y1, SDL_FPoint a, double ux,
               double uy, double len, const Band& b) {
    const double nx = -uy, ny = ux;
    const double slope = std::abs(uy) < 1e-9 ? 0 : ux / uy;  // x moved per row along the line
    const BandRows rows{.ax = a.x, .ay = a.y, .ux = ux, .uy = uy, .nx = nx, .ny = ny, .len = len, .outer = b.outer,
                        .first = bounds.x, .last = bounds.x + bounds.w - 1};
    paint_band(b, width, [&](auto& paint) {
        constexpr int kBlock = 32;
        int from[kBlock], to[kBlock];
        for (int j0 = y0; j0 < y1; j0 += kBlock) {
            const int n = std::min(kBlock, y1 - j0);
            band_ranges(rows, j0, n, from, to);
            for (int k = 0; k < n; ++k) {
                if (from[k] == kNoRow) continue;
                const int j = j0 + k;
                Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(j) * pitch);
                // Rows lie a pitch apart, too far for the processor to foresee: the part of the
                // row three below that the band will reach is fetched while this one is painted.
                if (j + 3 < y1 && from[k] <= to[k]) {
                    const int shift = static_cast<int>(std::clamp(3 * slope, -4096.0, 4096.0));
                    const int p0 = std::clamp(from[k] + shift, 0, width - 1), p1 = std::clamp(to[k] + shift, 0, width - 1);
                    const Uint32* ahead = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(row) + 3 * static_cast<ptrdiff_t>(pitch));
                    for (int x = p0; x <= p1; x += 16) __builtin_prefetch(ahead + x, 1);
                    __builtin_prefetch(ahead + p1, 1);
                }
                paint(row, from[k], to[k], (j + 0.5 - a.y) * ny);
            }
        }
    });
}

#if defined(__SSE2__)
namespace {

// x / 255 rounded, in each 16-bit lane (x up to 255 * 255).
__m128i div255_epi16(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Two neighbouring bilinear samples: p0..p3 hold their texels (top left, top right, bottom
// left, bottom right) as 16-bit channels, the first sample's in the low four lanes, and u1,
// v1 their weights across and down (0..255) in the same lanes. Gives each channel's weighted
// sum over 65536, floored: the same as sample_blend's. A pass across gives at most
// 255 * 256, and the pass down is split into that sum's high and low bytes so that nothing
// leaves 16 bits, then joined with the floor the full-width sum has.
inline __m128i bilinear2(__m128i p0, __m128i p1, __m128i p2, __m128i p3, __m128i u1, __m128i v1) {
    const __m128i k256 = _mm_set1_epi16(256), low = _mm_set1_epi16(0xff);
    const __m128i u0 = _mm_sub_epi16(k256, u1), v0 = _mm_sub_epi16(k256, v1);
    const __m128i top = _mm_add_epi16(_mm_mullo_epi16(p0, u0), _mm_mullo_epi16(p1, u1));
    const __m128i bottom = _mm_add_epi16(_mm_mullo_epi16(p2, u0), _mm_mullo_epi16(p3, u1));
    const __m128i high =
        _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(top, 8), v0), _mm_mullo_epi16(_mm_srli_epi16(bottom, 8), v1));
    const __m128i lows =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(top, low), v0), _mm_mullo_epi16(_mm_and_si128(bottom, low), v1));
    return _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(lows, 8)), 8);
}

// The light of two bilinear samples of premultiplied texels (no channel above its alpha; see
// bilinear2), tinted by `tint` and faded by `fade`, as 16-bit channels. With 0 in tint's
// alpha lanes it is the light sample_blend adds; with 255 there, its alpha lanes hold the
// alpha sample_blend lays over.
inline __m128i sample_light2(__m128i p0, __m128i p1, __m128i p2, __m128i p3, __m128i u1, __m128i v1, __m128i tint,
                             __m128i fade) {
    return div255_epi16(_mm_mullo_epi16(div255_epi16(_mm_mullo_epi16(bilinear2(p0, p1, p2, p3, u1, v1), tint)), fade));
}

// Samples along a row of a premultiplied ARGB8888 image (rows `pitch` bytes apart), four at
// a time: sample k at (su + k dsu, sv + k dsv) in 16.16 fixed point, every position below
// 2^31, its texels at the integer part and one to the right and below.
struct SampleWalk {
    const Uint8* pixels;
    int pitch;
    long su, sv;
    const long dsu, dsv;
    __m128i pu, pv;  // the four samples' positions
    const __m128i step_u, step_v;

    SampleWalk(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv)
        : pixels(pixels), pitch(pitch), su(su), sv(sv), dsu(dsu), dsv(dsv), pu(four(su, dsu)), pv(four(sv, dsv)),
          step_u(_mm_set1_epi32(static_cast<int>(4 * dsu))), step_v(_mm_set1_epi32(static_cast<int>(4 * dsv))) {}

    // The two texels of the row of the sample at (u, v) and the two below, 64 bits each.
    void texels_at(long u, long v, __m128i& top, __m128i& bottom) const {
        const Uint8* p = pixels + (v >> 16) * pitch + (u >> 16) * 4;
        top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
    }
    // Those of the four samples.
    void texels(__m128i (&top)[4], __m128i (&bottom)[4]) const {
        texels_at(su, sv, top[0], bottom[0]);
        texels_at(su + dsu, sv + dsv, top[1], bottom[1]);
        texels_at(su + 2 * dsu, sv + 2 * dsv, top[2], bottom[2]);
        texels_at(su + 3 * dsu, sv + 3 * dsv, top[3], bottom[3]);
    }
    // Their weights (the positions' fractions, 0..255) as 16-bit lanes: across for samples
    // 0..3, then down for samples 0..3.
    __m128i fractions() const {
        const __m128i byte = _mm_set1_epi32(0xff);
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(pu, 8), byte), _mm_and_si128(_mm_srli_epi32(pv, 8), byte));
    }
    // Four samples on.
    void next() {
        su += 4 * dsu, sv += 4 * dsv;
        pu = _mm_add_epi32(pu, step_u), pv = _mm_add_epi32(pv, step_v);
    }

private:
    static __m128i four(long s, long ds) {
        return _mm_setr_epi32(static_cast<int>(s), static_cast<int>(s + ds), static_cast<int>(s + 2 * ds),
                              static_cast<int>(s + 3 * ds));
    }
};

template <bool Add>
void samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                 Uint32* d) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    // Laid over, the alpha lanes carry the sample's alpha (see sample_light2).
    const short ta = Add ? 0 : 255;
    const __m128i tint = _mm_set_epi16(ta, c.r, c.g, c.b, ta, c.r, c.g, c.b);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(am));
    // Two samples' light, from their top and bottom pairs.
    auto light = [&](__m128i t0, __m128i b0, __m128i t1, __m128i b1, __m128i u1, __m128i v1) {
        const __m128i t = _mm_unpacklo_epi32(t0, t1), b = _mm_unpacklo_epi32(b0, b1);
        return sample_light2(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), _mm_unpacklo_epi8(b, zero),
                             _mm_unpackhi_epi8(b, zero), u1, v1, tint, fade);
    };
    // The light of two samples (16-bit lanes) laid over two target pixels (the same).
    auto over = [&](__m128i s, __m128i dp) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        return _mm_add_epi16(s, div255_epi16(_mm_mullo_epi16(dp, _mm_sub_epi16(k255, alpha))));
    };
    auto clear = [&](__m128i x) { return _mm_movemask_epi8(_mm_cmpeq_epi8(x, zero)) == 0xffff; };
    SampleWalk walk(pixels, pitch, su, sv, dsu, dsv);
    int k = 0;
    for (; k + 4 <= n; k += 4, walk.next()) {
        __m128i t[4], b[4];
        walk.texels(t, b);
        // Clear texels (premultiplied: all zero) give nothing.
        if (clear(_mm_or_si128(_mm_or_si128(_mm_or_si128(t[0], b[0]), _mm_or_si128(t[1], b[1])),
                               _mm_or_si128(_mm_or_si128(t[2], b[2]), _mm_or_si128(t[3], b[3])))))
            continue;
        const __m128i f = walk.fractions();
        const __m128i fu = _mm_unpacklo_epi16(f, f), fv = _mm_unpackhi_epi16(f, f);  // each weight twice
        const __m128i s01 = light(t[0], b[0], t[1], b[1], _mm_unpacklo_epi32(fu, fu), _mm_unpacklo_epi32(fv, fv));
        const __m128i s23 = light(t[2], b[2], t[3], b[3], _mm_unpackhi_epi32(fu, fu), _mm_unpackhi_epi32(fv, fv));
        auto* out = reinterpret_cast<__m128i*>(d + k);
        const __m128i dp = _mm_loadu_si128(out);
        if constexpr (Add)
            _mm_storeu_si128(out, _mm_adds_epu8(dp, _mm_packus_epi16(s01, s23)));
        else
            _mm_storeu_si128(out, _mm_packus_epi16(over(s01, _mm_unpacklo_epi8(dp, zero)), over(s23, _mm_unpackhi_epi8(dp, zero))));
    }
    // The last one to three: two at a time, the very last one alone sampled twice.
    su = walk.su, sv = walk.sv;
    for (; k < n; k += 2, su += 2 * dsu, sv += 2 * dsv) {
        const bool two = k + 1 < n;
        const long su1 = two ? su + dsu : su, sv1 = two ? sv + dsv : sv;
        __m128i t0, b0, t1, b1;
        walk.texels_at(su, sv, t0, b0);
        walk.texels_at(su1, sv1, t1, b1);
        auto weights = [](long x, long y) {
            return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>((x >> 8) & 0xff)),
                                      _mm_set1_epi16(static_cast<short>((y >> 8) & 0xff)));
        };
        const __m128i s = light(t0, b0, t1, b1, weights(su, su1), weights(sv, sv1));
        const __m128i dp = two ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + k))
                               : _mm_cvtsi32_si128(static_cast<int>(d[k]));
        const __m128i r = Add ? _mm_adds_epu8(dp, _mm_packus_epi16(s, zero))
                              : _mm_packus_epi16(over(s, _mm_unpacklo_epi8(dp, zero)), zero);
        if (two)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + k), r);
        else
            d[k] = static_cast<Uint32>(_mm_cvtsi128_si32(r));
    }
}

}  // namespace
#endif

void sample_blend(Uint32 q0, Uint32 q1, Uint32 q2, Uint32 q3, unsigned fu, unsigned fv, unsigned am, Color c, bool add,
                  Uint32& d) {
    const unsigned w0 = (256 - fu) * (256 - fv), w1 = fu * (256 - fv), w2 = (256 - fu) * fv, w3 = fu * fv;
    auto mix = [&](int shift) {
        return (((q0 >> shift) & 0xff) * w0 + ((q1 >> shift) & 0xff) * w1 + ((q2 >> shift) & 0xff) * w2 +
                ((q3 >> shift) & 0xff) * w3) >> 16;
    };
    const unsigned sa = div255(mix(24) * am);
    if (sa == 0) return;
    const unsigned sb = div255(div255(mix(0) * c.b) * am), sg = div255(div255(mix(8) * c.g) * am),
                   sr = div255(div255(mix(16) * c.r) * am);
    unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    if (add) {
        dr = std::min(255u, dr + sr);
        dg = std::min(255u, dg + sg);
        db = std::min(255u, db + sb);
    } else {
        const unsigned ia = 255 - sa;
        dr = std::min(255u, sr + div255(dr * ia));
        dg = std::min(255u, sg + div255(dg * ia));
        db = std::min(255u, sb + div255(db * ia));
        da = sa + div255(da * ia);
    }
    d = (da << 24) | (dr << 16) | (dg << 8) | db;
}

void blend_samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                       bool add, Uint32* d) {
#if defined(__SSE2__)
    if (add)
        samples_row<true>(pixels, pitch, su, sv, dsu, dsv, n, am, c, d);
    else
        samples_row<false>(pixels, pitch, su, sv, dsu, dsv, n, am, c, d);
#else
    for (int k = 0; k < n; ++k, su += dsu, sv += dsv) {
        const auto* t = reinterpret_cast<const Uint32*>(pixels + (sv >> 16) * pitch) + (su >> 16);
        const auto* b = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(t) + pitch);
        sample_blend(t[0], t[1], b[0], b[1], static_cast<unsigned>(su >> 8) & 0xff, static_cast<unsigned>(sv >> 8) & 0xff,
                     am, c, add, d[k]);
    }
#endif
}

}  // namespace plat::sdl
