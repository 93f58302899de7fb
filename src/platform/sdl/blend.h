#pragma once

// Blending a row of ready-made pixels (straight alpha, ARGB8888) onto a row of the target,
// tinted by a colour and faded by an alpha, "over" or added. Vectorised with SSE2 where the
// build has it; every form gives the same bytes.

#include <SDL.h>

#include <vector>

#include "platform/types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::sdl {

// The row blends below use AVX2 where the processor has it, and AVX-512 (some of them) where
// it has that. They start at the widest the processor has; tests narrow them to check the other
// forms as well.
enum class BlendWidth { Sse2, Avx2, Avx512 };
void set_blend_width(BlendWidth w);  // at most what the processor has
BlendWidth blend_width();

// dst[i] = src[i] tinted by c, its alpha times am / 255, blended over dst[i] (or added to it).
void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
// The same with SSE2 only (where the build has it).
void blend_span_sse2(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
// The same, one pixel at a time (the reference form; also the tail of the vectorised one).
void blend_span_plain(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);

// An image with its own alpha copied over a row, neither tinted nor faded, as the software
// renderer's blitter blends it: with the source's alpha a, a clear pixel leaves the target as
// it is, an opaque one replaces it, and any other gives each colour channel
// (s * a >> 8) + (d * (255 - a) >> 8) and the alpha channel (s * 255 >> 8) + (d * (255 - a) >> 8).
void blit_span(const Uint32* src, Uint32* dst, int n);
void blit_span_plain(const Uint32* src, Uint32* dst, int n);

// A translucent fill over a row, as the software renderer fills a blended rectangle: each
// channel d * (255 - a) / 255 plus the colour premultiplied by a (pr, pg, pb), truncated. With
// `alpha` the target keeps an alpha channel (ARGB8888, which gets d * (255 - a) / 255 + a),
// else its top byte is cleared (RGB888).
void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha);
void fill_span_plain(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha);

// A soft band over the pixels i in [from, to] of a row: pixel i lies at distance
// |(i + 0.5 - ax) * nx + across| from the band's centre, is covered fully within `inner` and
// by (outer - distance) * fall beyond, and gets colour c at alpha core * cover (0..255),
// divided by 255 truncated as the renderer's blend does. With `alpha` the target keeps an
// alpha channel, else its top byte is cleared where drawn. The row has `width` pixels: the
// vectorised form may read any of them and write them back unchanged.
struct Band {
    double ax, nx, across, inner, outer, fall, core;
    Color c;
    bool alpha;
};
void band_span(Uint32* row, int width, int from, int to, const Band& b);
// The rows y0..y1 - 1 of a band around the segment from a along (ux, uy) for len pixels, in
// pixel rows `pitch` bytes apart, `width` pixels wide, clipped to `bounds`: each row's pixels
// whose centre lies within the segment's length and the band's half-width (b.outer), drawn
// as band_span does (b.nx is -uy; b.across is worked out for each row).
void band_line(Uint32* pixels, int pitch, int width, const SDL_Rect& bounds, int y0, int y1, SDL_FPoint a, double ux,
               double uy, double len, const Band& b);
void band_span_plain(Uint32* row, int from, int to, const Band& b);

// Where the rows of a band_line lie: pixel centres with 0 <= along <= len and |across| <=
// outer, along and across measured from a = (ax, ay) along (ux, uy) and (nx, ny), within the
// columns first..last.
struct BandRows {
    double ax, ay, ux, uy, nx, ny, len, outer;
    int first, last;
};
// The columns from[k]..to[k] of row j0 + k, for k in [0, n); from[k] is kNoRow where no pixel
// centre of the row lies in the band.
inline constexpr int kNoRow = -2147483647 - 1;
void band_ranges(const BandRows& g, int j0, int n, int* from, int* to);
void band_ranges_plain(const BandRows& g, int j0, int n, int* from, int* to);

#if defined(__SSE2__)
// x / 255 rounded, in each 16-bit lane (x up to 255 * 255).
inline __m128i div255_epi16(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// One bilinear sample of four premultiplied texels (weights 256 - fu, fu across and 256 - fv,
// fv down, 8 bits each), tinted by c, faded by am / 255 and blended over d or added to it:
// the directly drawn images' arithmetic, with SSE2. Returns true when d has been written or
// is to stay as it is; the same bytes as the plain form.
inline bool sample_blend(Uint32 q0, Uint32 q1, Uint32 q2, Uint32 q3, unsigned fu, unsigned fv, unsigned am, Color c, bool add,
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
    const __m128i fade = _mm_set1_epi16(static_cast<short>(am));
    const unsigned sa = static_cast<unsigned>(_mm_extract_epi16(div255_epi16(_mm_mullo_epi16(mix, fade)), 3));
    if (sa == 0) return true;
    const __m128i tint = _mm_set_epi16(0, 0, 0, 0, 0, c.r, c.g, c.b);  // the alpha lane gets 0
    const __m128i s = div255_epi16(_mm_mullo_epi16(div255_epi16(_mm_mullo_epi16(mix, tint)), fade));
    const __m128i dp = _mm_cvtsi32_si128(static_cast<int>(d));
    __m128i out;
    if (add) {
        out = _mm_adds_epu8(dp, _mm_packus_epi16(s, zero));
    } else {
        const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - sa));
        const __m128i kept = div255_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), ia));
        const __m128i alpha = _mm_set_epi16(0, 0, 0, 0, static_cast<short>(sa), 0, 0, 0);
        out = _mm_packus_epi16(_mm_add_epi16(_mm_add_epi16(s, kept), alpha), zero);
    }
    d = static_cast<Uint32>(_mm_cvtsi128_si32(out));
    return true;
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

// n bilinear samples of a premultiplied ARGB8888 image (rows `pitch` bytes apart) blended
// over d[0..n) or added to it: sample k at (su + k dsu, sv + k dsv) image pixels in 16.16
// fixed point, its texels read at the integer part and one to the right and below, all of
// which must lie in the image (no clamping here), with every position below 2^31. Tinted by
// c and faded by am / 255: the same bytes as sample_blend for each.
void blend_samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                       bool add, Uint32* d);
// The same with SSE2 only.
void blend_samples_row_sse2(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am,
                            Color c, bool add, Uint32* d);

// A grey image: every texel's colour channels equal its alpha, as a white shape's do once
// premultiplied, so that a sample depends on the alphas alone. Quad (x, y) holds the alphas
// of texels (x, y), (x, y + 1), (x + 1, y) and (x + 1, y + 1) in its bytes 0 to 3 (0 past the
// image's edge), `w` quads a row; `pixels` and `pitch` are the image itself.
struct GreyImage {
    const Uint8* pixels;
    int pitch;
    const Uint32* quads;
    int w;
};
// The alpha quads of an ARGB8888 image (rows `pitch` bytes apart), or none when it is not grey.
std::vector<Uint32> alpha_quads(const Uint8* pixels, int pitch, int w, int h);
// blend_samples_row for a grey image, the same bytes: with AVX2 or AVX-512, eight or sixteen
// samples a step from the quads.
void blend_grey_samples_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                            bool add, Uint32* d);
#endif

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define GAME_AVX2_BLENDS 1
namespace avx2 {
void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
void blend_samples_row(const Uint8* pixels, int pitch, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c,
                       bool add, Uint32* d);
void band_row(Uint32* row, int width, int from, int to, const Band& b);
void band_ranges(const BandRows& g, int j0, int n, int* from, int* to);
void grey_samples_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c, bool add,
                      Uint32* d);
void blit_span(const Uint32* src, Uint32* dst, int n);
}  // namespace avx2
namespace avx512 {
void blend_span(const Uint32* src, Uint32* dst, int n, unsigned am, Color c, bool add);
void fill_span(Uint32* dst, int n, unsigned pr, unsigned pg, unsigned pb, unsigned a, bool alpha);
void band_row(Uint32* row, int width, int from, int to, const Band& b);
void grey_samples_row(const GreyImage& g, long su, long sv, long dsu, long dsv, int n, unsigned am, Color c, bool add,
                      Uint32* d);
void blit_span(const Uint32* src, Uint32* dst, int n);
}  // namespace avx512
#endif

}  // namespace plat::sdl
