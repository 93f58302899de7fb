/*
 * Turns painted images into the pixel data that software drawing reads again and again: copies
 * resampled to one size and angle, and chains of premultiplied halvings. A lookup comes first in
 * both caches, and a miss builds the pixels, measures them and stores them under their byte count.
 * The copies hold straight alpha and carry row spans, so that drawing can skip clear pixels at the
 * row ends, while the halvings stay premultiplied. Pixels are read as 32-bit words with alpha in
 * the top byte.
 */
#include "platform/sdl/drawing/image_caches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::sdl {

// Closes in on each row from both ends; a word below 0x01000000 has alpha 0. Alphas 0, 0, 9, 0, 5,
// 0 give the span (2, 5), so clear pixels between drawn ones stay inside it. A fully clear row
// gives (w, w), which is empty. Columns are counted from x, not from the surface's edge, and w and
// h must fit 16 bits.
std::vector<std::uint16_t> spans_of(const SDL_Surface* s, int x, int w, int h) {
    std::vector<std::uint16_t> spans(static_cast<size_t>(h) * 2, 0);
    for (int j = 0; j < h; ++j) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch) + x;
        int a = 0, b = w;
        while (a < b && row[a] < 0x01000000u) ++a;
        while (b > a && row[b - 1] < 0x01000000u) --b;
        spans[static_cast<size_t>(j) * 2] = static_cast<std::uint16_t>(a);
        spans[static_cast<size_t>(j) * 2 + 1] = static_cast<std::uint16_t>(b);
    }
    return spans;
}

// Three frames in a 96 pixel source shrunk to a 12 pixel level: frame 1 covers columns 4 to 7. The
// max keeps at least one column when frames get narrower than a pixel: with 8 frames of a 64 pixel
// source on a 4 pixel level, frames 0 and 1 both get column 0.
std::pair<int, int> frame_columns(int frame, int frames, int source_w, int level_w) {
    const double fw = static_cast<double>(source_w) / frames, scale = static_cast<double>(level_w) / source_w;
    const int first = static_cast<int>(frame * fw * scale);
    return {first, std::max(first, static_cast<int>((frame + 1) * fw * scale) - 1)};
}

namespace {

// Whether every frame of a level has clear texels all along its edge.
bool edges_clear(const SDL_Surface* level, int frames, int source_w) {
    auto clear = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(level->pixels) + y * level->pitch)[x] < 0x01000000u;
    };
    // One texel that is not clear, on the border of any frame, makes the answer false for the
    // whole level.
    for (int f = 0; f < frames; ++f) {
        const auto [x0, x1] = frame_columns(f, frames, source_w, level->w);
        for (int x = x0; x <= x1; ++x)
            if (!clear(x, 0) || !clear(x, level->h - 1)) return false;
        for (int y = 0; y < level->h; ++y)
            if (!clear(x0, y) || !clear(x1, y)) return false;
    }
    return true;
}

}  // namespace

const Variant* Variants::get(const ImageFrame& f, double sx, double sy, int angle_step, bool only_when_seen) {
    const ImageInfo& info = *f.info;
    const int id = f.id, frame = f.frame;
    double w = std::max(1, info.w), h = std::max(1, info.h);
    int W = std::max(1, static_cast<int>(std::lround(std::abs(sx) * w)));
    int H = std::max(1, static_cast<int>(std::lround(std::abs(sy) * h)));
    // A cheap first bound on the unturned size; the box of the turned copy is held to kMaxArea
    // further down.
    if (static_cast<long>(W) * H > kMaxArea * 2) return nullptr;
    // The key below holds 12 bits of each size and 8 of the frame.
    if (W > 0xfff || H > 0xfff || frame < 0 || frame > 0xff) return nullptr;
    std::uint64_t key = (std::uint64_t(static_cast<unsigned>(id) & 0xffff) << 48) |
                        (std::uint64_t(static_cast<unsigned>(frame) & 0xff) << 40) |
                        (std::uint64_t(static_cast<unsigned>(W) & 0xfff) << 28) |
                        (std::uint64_t(static_cast<unsigned>(H) & 0xfff) << 16) |
                        (std::uint64_t(static_cast<unsigned>(angle_step) & 0xff) << 8) | (sx < 0 ? 2u : 0u) |
                        (sy < 0 ? 1u : 0u);
    // An entry without pixels is the remembered answer that this size is too big, so the corners
    // are not worked out again.
    if (const Variant* v = copies_.find(key)) return v->pixels ? v : nullptr;
    if (only_when_seen) {
        // Clearing bounds the memory; the price is that a forgotten key has to be asked for twice
        // again.
        if (seen_.size() > 50000) seen_.clear();
        if (seen_.emplace(key, 1).second) return nullptr;  // first time: not worth a copy yet
    }
    const SDL_Surface* src = f.source;
    if (!src) return nullptr;
    const double fw = f.fw, fh = src->h;
    // The scale is taken back from the whole-pixel size so that the copy fills its pixels exactly:
    // 20 pixels at 1.33 round to 27, and the scale used is 1.35.
    double ssx = (sx < 0 ? -1.0 : 1.0) * W / w, ssy = (sy < 0 ? -1.0 : 1.0) * H / h;
    double rad = angle_step * 5.0 * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (double lx : {-info.ox, w - info.ox})
        for (double ly : {-info.oy, h - info.oy}) {
            double px = lx * ssx, py = ly * ssy;
            // With y pointing down, this turns counterclockwise: at 90 degrees the point (1, 0)
            // goes to (0, -1), which is up.
            double X = px * c + py * s, Y = -px * s + py * c;
            minx = std::min(minx, X), maxx = std::max(maxx, X), miny = std::min(miny, Y), maxy = std::max(maxy, Y);
        }
    // The slack of 1e-6 keeps rounding in the sine and cosine from adding an empty row or column
    // at right angles.
    int x0 = static_cast<int>(std::floor(minx + 1e-6)), y0 = static_cast<int>(std::floor(miny + 1e-6));
    int TW = static_cast<int>(std::ceil(maxx - 1e-6)) - x0, TH = static_cast<int>(std::ceil(maxy - 1e-6)) - y0;
    Variant v;
    // Turning enlarges the box: 150 x 150 fits unturned, but at 45 degrees it needs more than 212
    // pixels each way and is refused.
    if (TW < 1 || TH < 1 || TW * TH > kMaxArea) {
        copies_.insert(key, std::move(v), bytes_of(Variant{}));  // remembered as "draw directly"
        return nullptr;
    }
    SurfacePtr out{SDL_CreateRGBSurfaceWithFormat(0, TW, TH, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!out) return nullptr;
    // Box-filtered bilinear samples of the source frame, premultiplied while mixing.
    double step = std::max(std::abs(fw / w / ssx), std::abs(fh / h / ssy));  // source px per output px
    // Drawn at half size, step is 2 and each output pixel averages 2 x 2 samples; the cap of 4
    // limits the work to 16.
    int n = std::clamp(static_cast<int>(std::ceil(step)), 1, 4);
    const auto* sp = static_cast<const Uint8*>(src->pixels);
    auto texel = [&](int x, int y, double* acc, double wgt) {
        // Clamped to this frame's own columns, or its edge would pick up colour from the
        // neighbouring frame.
        x = std::clamp(x, static_cast<int>(frame * fw), static_cast<int>((frame + 1) * fw) - 1);
        y = std::clamp(y, 0, src->h - 1);
        Uint32 p = reinterpret_cast<const Uint32*>(sp + y * src->pitch)[x];
        double a = ((p >> 24) & 0xff) * wgt;
        acc[0] += ((p >> 16) & 0xff) * a, acc[1] += ((p >> 8) & 0xff) * a, acc[2] += (p & 0xff) * a, acc[3] += a;
    };
    for (int j = 0; j < TH; ++j) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + j * out->pitch);
        for (int i = 0; i < TW; ++i) {
            double acc[4] = {0, 0, 0, 0};
            for (int sj = 0; sj < n; ++sj)
                for (int si = 0; si < n; ++si) {
                    double X = x0 + i + (si + 0.5) / n, Y = y0 + j + (sj + 0.5) / n;
                    // The inverse of the turn used for the corners, from the output pixel back to
                    // the image.
                    double px = X * c - Y * s, py = X * s + Y * c;
                    double u = px / ssx + info.ox, q = py / ssy + info.oy;
                    // A sample outside the frame adds nothing but still counts in n * n, which
                    // softens turned edges: 2 of 4 samples on solid pixels give alpha 128.
                    if (u < 0 || q < 0 || u >= w || q >= h) continue;
                    double su = u * fw / w + frame * fw - 0.5, sv = q * fh / h - 0.5;
                    int iu = static_cast<int>(std::floor(su)), iv = static_cast<int>(std::floor(sv));
                    double fu = su - iu, fv = sv - iv;
                    texel(iu, iv, acc, (1 - fu) * (1 - fv));
                    texel(iu + 1, iv, acc, fu * (1 - fv));
                    texel(iu, iv + 1, acc, (1 - fu) * fv);
                    texel(iu + 1, iv + 1, acc, fu * fv);
                }
            double a = acc[3] / (n * n);
            Uint32 px = 0;
            // Dividing by the summed alpha undoes the premultiplying; the test keeps that sum from
            // being zero.
            if (a > 0.5) {
                auto ch = [&](double v) { return static_cast<Uint32>(std::clamp(std::lround(v / acc[3]), 0L, 255L)); };
                px = (static_cast<Uint32>(std::lround(std::min(a, 255.0))) << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) |
                     ch(acc[2]);
            }
            row[i] = px;
        }
    }
    v.spans = spans_of(out.get(), 0, TW, TH);
    v.pixels = std::move(out);
    v.dx = x0;
    v.dy = y0;
    v.w = TW;
    v.h = TH;
    // Measured before the insert call, since arguments are evaluated in no fixed order and a moved
    // v has lost its spans.
    const size_t bytes = bytes_of(v);
    return &copies_.insert(key, std::move(v), bytes);
}

SDL_Texture* Variants::texture_of(const Variant& v) const {
    if (!v.texture) v.texture.reset(SDL_CreateTextureFromSurface(r_, v.pixels.get()));
    return v.texture.get();
}

// The key is the surface's address alone, so src must keep its pixels while it is cached and must
// come with the same number of frames each time. If the base surface cannot be made, the list is
// stored empty.
const std::vector<Level>& Halvings::of(SDL_Surface* src, int frames) {
    if (const auto* levels = kept_.find(src)) return *levels;
    std::vector<Level> levels;
    size_t bytes = 0;
    auto keep = [&](SurfacePtr l) {
        bytes += static_cast<size_t>(l->pitch) * static_cast<size_t>(l->h);
        const bool clear = edges_clear(l.get(), frames, src->w);
        levels.push_back(Level{std::move(l), clear});
    };
    // Level 0 is the image premultiplied by its alpha; each further level halves the one
    // before (premultiplied values average correctly).
    if (SurfacePtr base{SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888)}) {
        for (int y = 0; y < src->h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(base->pixels) + y * base->pitch);
            for (int x = 0; x < src->w; ++x) {
                Uint32 p = in[x], a = p >> 24;
                out[x] = (a << 24) | (((((p >> 16) & 0xff) * a + 127) / 255) << 16) |
                         (((((p >> 8) & 0xff) * a + 127) / 255) << 8) | (((p & 0xff) * a + 127) / 255);
            }
        }
        keep(std::move(base));
    }
    // A 64 x 64 image gets five levels: 64, 32, 16, 8 and 4.
    while (!levels.empty() && levels.back().pixels->w >= 8 && levels.back().pixels->h >= 8 && levels.size() < 7) {
        const SDL_Surface* prev = levels.back().pixels.get();
        // An odd last row or column is dropped: 9 columns become 4, made from the first 8.
        int w = prev->w / 2, h = prev->h / 2;
        SurfacePtr l{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
        if (!l) break;
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(l->pixels) + y * l->pitch);
            const auto* r0 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(prev->pixels) + 2 * y * prev->pitch);
            const auto* r1 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(prev->pixels) + (2 * y + 1) * prev->pitch);
            for (int x = 0; x < w; ++x) {
                Uint32 q[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
                unsigned ch[4] = {0, 0, 0, 0};
                for (Uint32 p : q)
                    for (int k = 0; k < 4; ++k) ch[k] += (p >> (8 * k)) & 0xff;
                out[x] = ((ch[3] + 2) / 4) << 24 | ((ch[2] + 2) / 4) << 16 | ((ch[1] + 2) / 4) << 8 | ((ch[0] + 2) / 4);
            }
        }
        keep(std::move(l));
    }
    return kept_.insert(src, std::move(levels), bytes);
}

}  // namespace plat::sdl
