#include "platform/sdl/stretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::sdl {

namespace {

// Sampling positions in 16.16 fixed point with 7 bits of weight, as SDL's scaler has them.
constexpr int kPrecision = 7;
constexpr int kOne = 1 << kPrecision;

struct Axis {
    int start = 0, step = 0;  // position of output pixel 0 and the step per pixel
    int left_pad = 0;         // output pixels before the source's first pixel
    int right_pad = 0;        // output pixels past its last but one
};

// The same numbers, computed the same way, as SDL's get_scaler_datas.
Axis axis(int src_n, int dst_n) {
    Axis a;
    a.step = static_cast<int>((static_cast<Uint32>(src_n) << 16) / static_cast<Uint32>(dst_n));
    // The first output pixel's centre (0.5) in source pixels, rounded as SDL rounds it, less
    // half a pixel back to the pixel's origin.
    const std::int64_t half = static_cast<std::int64_t>(a.step) * 0x8000;
    a.start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    int fp = a.start;
    for (int i = 0; i < dst_n; ++i, fp += a.step) {
        if (fp < 0)
            ++a.left_pad;
        else if (static_cast<int>(static_cast<Uint32>(fp) >> 16) > src_n - 2)
            ++a.right_pad;
    }
    return a;
}

int index_of(int fp) { return static_cast<int>(static_cast<Uint32>(fp) >> 16); }
int weight_of(int fp) { return static_cast<int>(static_cast<Uint32>(fp >> (16 - kPrecision)) & (kOne - 1)); }

// The four 8-bit channels of a pixel in four 16-bit lanes.
std::uint64_t spread(Uint32 p) {
    const std::uint64_t q = p;
    return (q & 0xff) | ((q & 0xff00) << 8) | ((q & 0xff0000) << 16) | ((q & 0xff000000) << 24);
}

}  // namespace

// Vertical first: source columns c0..c1 of two rows mixed with the lower row's weight fh0,
// 16 bits a channel (at most 255 * 128), as SDL mixes; the slot after c1 repeats it.
void LinearStretch::mix_row(const Uint32* p0, const Uint32* p1, int fh0, int c0, int c1) {
    const int fh1 = kOne - fh0;
    std::uint64_t* m = mixed_.data();
    int c = c0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), w0 = _mm_set1_epi16(static_cast<short>(fh1)),
                  w1 = _mm_set1_epi16(static_cast<short>(fh0));
    for (; c + 1 <= c1; c += 2) {
        const __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + c)), zero);
        const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + c)), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m + (c - c0)), _mm_add_epi16(_mm_mullo_epi16(a, w0), _mm_mullo_epi16(b, w1)));
    }
#endif
    for (; c <= c1; ++c)
        m[c - c0] = spread(p0[c]) * static_cast<std::uint64_t>(fh1) + spread(p1[c]) * static_cast<std::uint64_t>(fh0);
    m[c1 - c0 + 1] = m[c1 - c0];
}

// Then across: each output pixel from its column and the next one, in 32-bit sums, down by
// both weights' bits.
void LinearStretch::blend_row(Uint32* dst, int n, int c0, int last_x) const {
    const std::uint64_t* m = mixed_.data();
#if defined(__SSE2__)
    for (int k = 0; k < n; ++k) {
        const int c = column_[static_cast<size_t>(k)];
        const std::uint64_t* a = m + (c - c0);
        const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
        const __m128i hi = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + (c < last_x ? 1 : 0)));
        // Lanes a0 b0 a1 b1 ... against the weights (128 - f, f) in each pair.
        const __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(lo, hi), _mm_set1_epi32(pair_[static_cast<size_t>(k)]));
        const __m128i px = _mm_srli_epi32(sum, 2 * kPrecision);
        const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(px, px), _mm_setzero_si128());
        dst[k] = static_cast<Uint32>(_mm_cvtsi128_si32(packed));
    }
#else
    constexpr std::uint64_t kLanes02 = 0x0000ffff0000ffffull;
    for (int k = 0; k < n; ++k) {
        const int c = column_[static_cast<size_t>(k)];
        const std::uint64_t a = m[c - c0], b = m[c - c0 + (c < last_x ? 1 : 0)];
        const std::uint64_t fw = static_cast<std::uint64_t>(weight_[static_cast<size_t>(k)]), fw1 = kOne - fw;
        const std::uint64_t even = ((a & kLanes02) * fw1 + (b & kLanes02) * fw) >> (2 * kPrecision);
        const std::uint64_t odd = (((a >> 16) & kLanes02) * fw1 + ((b >> 16) & kLanes02) * fw) >> (2 * kPrecision);
        dst[k] = static_cast<Uint32>((even & 0xff) | ((odd & 0xff) << 8) | (((even >> 32) & 0xff) << 16) |
                                     (((odd >> 32) & 0xff) << 24));
    }
#endif
}

void LinearStretch::run(const PixelsRef& src, int dst_w, int dst_h, const SDL_Rect& part, Uint32* out,
                        int out_pitch) {
    if (src.w < 1 || src.h < 1 || dst_w < 1 || dst_h < 1 || part.w < 1 || part.h < 1) return;
    const Axis ax = axis(src.w, dst_w), ay = axis(src.h, dst_h);
    const int last_x = src.w - 1;

    // Columns: the left source pixel and the right one's weight, for each output column.
    column_.resize(static_cast<size_t>(part.w));
    weight_.resize(static_cast<size_t>(part.w));
    pair_.resize(static_cast<size_t>(part.w));
    for (int k = 0; k < part.w; ++k) {
        const int j = part.x + k;
        int c, f;
        if (j < ax.left_pad) {
            c = 0, f = 0;
        } else if (j > dst_w - 1 - ax.right_pad) {
            c = src.w - 2, f = kOne;
        } else {
            const int fp = ax.start + j * ax.step;
            c = index_of(fp), f = weight_of(fp);
        }
        column_[static_cast<size_t>(k)] = std::clamp(c, 0, last_x);
        weight_[static_cast<size_t>(k)] = f;
        pair_[static_cast<size_t>(k)] = static_cast<int>(static_cast<unsigned>(kOne - f) | (static_cast<unsigned>(f) << 16));
    }
    const int c0 = column_.front(), c1 = std::min(last_x, column_.back() + 1);
    mixed_.resize(static_cast<size_t>(c1 - c0 + 2));

    const auto* base = reinterpret_cast<const Uint8*>(src.pixels);
    for (int r = 0; r < part.h; ++r) {
        const int i = part.y + r;
        // The two source rows and the lower one's weight.
        const bool padded = i < ay.left_pad || i > dst_h - 1 - ay.right_pad;
        const int fp = ay.start + i * ay.step;
        const int row = padded ? (i < ay.left_pad ? 0 : src.h - 1) : std::min(index_of(fp), src.h - 1);
        const int below = padded ? row : std::min(row + 1, src.h - 1);
        const int fh0 = padded ? 0 : weight_of(fp);
        const auto* p0 = reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(row) * src.pitch);
        const auto* p1 = reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(below) * src.pitch);
        auto* dst = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(r) * out_pitch);
        mix_row(p0, p1, fh0, c0, c1);
        blend_row(dst, part.w, c0, last_x);
    }
}

}  // namespace plat::sdl
