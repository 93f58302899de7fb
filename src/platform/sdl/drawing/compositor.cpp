#include "platform/sdl/drawing/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/images.h"
#include "platform/sdl/drawing/blend.h"

namespace plat::sdl {

bool Compositor::clipped(SDL_Rect& bounds) const {
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    return SDL_IntersectRect(&clip_, &whole, &bounds);
}

bool Compositor::visible(const SDL_Rect& box, SDL_Rect& vis) const {
    SDL_Rect bounds;
    return clipped(bounds) && SDL_IntersectRect(&box, &bounds, &vis);
}

void Compositor::rows(SDL_Surface* px, int fx, int w, int h, const std::uint16_t* spans, int x, int y, Color c,
                      double alpha, BlendMode mode) {
    SDL_Rect vis;
    if (!visible(SDL_Rect{x, y, w, h}, vis)) return;
    flush();
    const unsigned am = to_byte(alpha);
    const bool add = mode == BlendMode::Additive;
    for (int j = vis.y; j < vis.y + vis.h; ++j) {
        const size_t k = static_cast<size_t>(j - y) * 2;
        const int i0 = std::max(vis.x, x + spans[k]), i1 = std::min(vis.x + vis.w, x + spans[k + 1]);
        if (i0 >= i1) continue;
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + (j - y) * px->pitch) + fx - x;
        auto* dst = row(j);
        // Rows lie a frame's pitch apart, too far for the processor to foresee: the row two
        // below is fetched while this one is blended.
        if (j + 2 < vis.y + vis.h)
            for (int k = i0; k < i1; k += 16) {
                __builtin_prefetch(dst + 2 * target_->pitch / 4 + k, 1);
                __builtin_prefetch(src + 2 * px->pitch / 4 + k);
            }
        blend_span(src + i0, dst + i0, i1 - i0, am, c, add);
    }
}

bool Compositor::unit(const ImageFrame& f, SDL_FPoint p, double sx, double sy, Color c, double alpha, BlendMode mode) {
    // At one source pixel per drawn pixel, with the origin on a pixel, a ready-made copy would
    // be the source frame itself: blend that, placed as the copy would be.
    SDL_Surface* src = f.source;
    if (sx <= 0 || sy <= 0 || !src) return false;
    const ImageInfo& info = *f.info;
    const int frame = f.frame, frames = f.frames, fw = src->w / frames;
    const double w = std::max(1, info.w), h = std::max(1, info.h);
    if (fw * frames != src->w || std::lround(sx * w) != fw || std::lround(sy * h) != src->h) return false;
    const double ox = info.ox * fw / w, oy = info.oy * src->h / h;
    if (std::abs(ox - std::round(ox)) > 1e-9 || std::abs(oy - std::round(oy)) > 1e-9 || fw > 0xffff) return false;
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned>(f.id)) << 16) | static_cast<unsigned>(frame);
    auto it = source_spans_.find(key);
    if (it == source_spans_.end()) it = source_spans_.emplace(key, spans_of(src, frame * fw, fw, src->h)).first;
    rows(src, frame * fw, fw, src->h, it->second.data(), static_cast<int>(std::lround(p.x)) - static_cast<int>(std::lround(ox)),
               static_cast<int>(std::lround(p.y)) - static_cast<int>(std::lround(oy)), c, alpha, mode);
    return true;
}

namespace {

// The steps k in [0, n) for which lo <= (s + k ds) / 65536 < hi: where a 16.16 position
// moving by ds a step has its texel and the next one in [lo, hi]. An empty range has a >= b.
std::pair<long, long> steps_within(long s, long ds, long lo, long hi, long n) {
    auto floor_div = [](long x, long y) { return x / y - ((x % y != 0) && ((x < 0) != (y < 0))); };  // y > 0
    lo *= 65536, hi *= 65536;
    long a = 0, b = n;
    if (ds > 0) {
        a = std::max(a, -floor_div(s - lo, ds));  // ceil((lo - s) / ds)
        b = std::min(b, -floor_div(s - hi, ds));
    } else if (ds < 0) {
        b = std::min(b, floor_div(s - lo, -ds) + 1);
        a = std::max(a, floor_div(s - hi, -ds) + 1);
    } else if (s < lo || s >= hi) {
        b = 0;
    }
    return {a, b};
}

}  // namespace

bool Compositor::transformed(const ImageFrame& f, SDL_FPoint at, double sx, double sy, double angle, Color c,
                             double alpha, BlendMode mode) {
    SDL_Surface* src0 = f.source;
    if (!src0) return false;
    const ImageInfo& info = *f.info;
    double w = std::max(1, info.w), h = std::max(1, info.h);
    const int frame = f.frame, frames = f.frames;
    double fw0 = f.fw;
    // Pick the level with at most two source pixels per drawn pixel.
    double ratio = std::max(fw0 / (w * std::abs(sx)), src0->h / (h * std::abs(sy)));
    const std::vector<Level>& levels = halvings_.of(src0, frames);
    if (levels.empty()) return false;
    size_t level = 0;
    for (; level + 1 < levels.size() && ratio >= 2; ++level) ratio /= 2;
    SDL_Surface* S = levels[level].pixels.get();
    const bool rim_clear = levels[level].edges_clear;
    double lx_scale = static_cast<double>(S->w) / src0->w, ly_scale = static_cast<double>(S->h) / src0->h;
    double tx = fw0 / w * lx_scale, ty = static_cast<double>(src0->h) / h * ly_scale;  // level px per image unit
    const auto [fx0, fx1] = frame_columns(frame, frames, src0->w, S->w);
    double rad = angle * std::numbers::pi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    // The drawn box.
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (double lx : {-info.ox, w - info.ox})
        for (double ly : {-info.oy, h - info.oy}) {
            double px = lx * sx, py = ly * sy;
            double X = at.x + px * cs + py * sn, Y = at.y - px * sn + py * cs;
            minx = std::min(minx, X), maxx = std::max(maxx, X), miny = std::min(miny, Y), maxy = std::max(maxy, Y);
        }
    SDL_Rect bounds;
    if (!clipped(bounds)) return true;
    int x0 = std::max(bounds.x, static_cast<int>(std::floor(minx))), x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(maxx)));
    int y0 = std::max(bounds.y, static_cast<int>(std::floor(miny))), y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(maxy)));
    if (x0 >= x1 || y0 >= y1) return true;
    flush();
    const unsigned am = to_byte(alpha);
    const bool add = mode == BlendMode::Additive;
    // Per drawn pixel step along a row: image units moved in u and v.
    double du = cs / sx, dv = sn / sy;
    const auto* sp = static_cast<const Uint8*>(S->pixels);
    const int pitch = S->pitch, vmax = S->h - 1;
    // Level pixel coordinates in 16.16 fixed point.
    const double fix = 65536.0;
    const long dsu = std::lround(du * tx * fix), dsv = std::lround(dv * ty * fix);
    // Positions in the frame stay below 2^31 when read four at a time.
    const bool unclamped = S->w < 32768 && S->h < 32768;
    for (int j = y0; j < y1; ++j) {
        double X = x0 + 0.5 - at.x, Y = j + 0.5 - at.y;
        double u = (X * cs - Y * sn) / sx + info.ox, v = (X * sn + Y * cs) / sy + info.oy;
        // The part of the row inside the image: 0 <= u + du k < w and 0 <= v + dv k < h.
        double k0 = 0, k1 = x1 - x0;
        auto limit = [&](double start, double step, double size) {
            if (std::abs(step) < 1e-12) {
                if (start < 0 || start >= size) k1 = -1;
                return;
            }
            double a0 = (0 - start) / step, a1 = (size - start) / step;
            if (a0 > a1) std::swap(a0, a1);
            k0 = std::max(k0, std::ceil(a0 - 1e-9));
            k1 = std::min(k1, std::ceil(a1 - 1e-9));
        };
        limit(u, du, w);
        limit(v, dv, h);
        if (k1 <= k0) continue;
        int i0 = x0 + static_cast<int>(k0), i1 = x0 + static_cast<int>(k1);
        u += du * k0;
        v += dv * k0;
        long su = std::lround((u * tx + fx0 - 0.5) * fix), sv = std::lround((v * ty - 0.5) * fix);
        auto* dst = row(j);
        // Samples i in [from, to), the first at (su, sv), every texel clamped into the frame:
        // the rim of a row (or all of it where the fast part below cannot be used).
        auto generic = [&](int from, int to, long gu, long gv) {
            for (int i = from; i < to; ++i, gu += dsu, gv += dsv) {
                const int iu = static_cast<int>(gu >> 16), iv = static_cast<int>(gv >> 16);
                const unsigned fu = static_cast<unsigned>(gu >> 8) & 0xff, fv = static_cast<unsigned>(gv >> 8) & 0xff;
                const int u0 = std::clamp(iu, fx0, fx1), u1 = std::clamp(iu + 1, fx0, fx1);
                const auto* row0 = reinterpret_cast<const Uint32*>(sp + std::clamp(iv, 0, vmax) * pitch);
                const auto* row1 = reinterpret_cast<const Uint32*>(sp + std::clamp(iv + 1, 0, vmax) * pitch);
                const Uint32 q0 = row0[u0], q1 = row0[u1], q2 = row1[u0], q3 = row1[u1];
                if ((q0 | q1 | q2 | q3) < 0x01000000u) continue;  // all four clear
                sample_blend(q0, q1, q2, q3, fu, fv, am, c, add, dst[i]);
            }
        };
        int i = i0;
        // The part of the row whose texels all lie in the frame needs no clamping and goes
        // four samples a step. The samples outside it have their texels clamped onto the
        // frame's edge: where that is clear, they add nothing.
        if (unclamped) {
            const auto across = steps_within(su, dsu, fx0, fx1, i1 - i0), down = steps_within(sv, dsv, 0, vmax, i1 - i0);
            const long a = std::max(across.first, down.first), b = std::min(across.second, down.second);
            if (a < b) {
                if (!rim_clear) generic(i0, i0 + static_cast<int>(a), su, sv);
                blend_samples_row(sp, pitch, su + a * dsu, sv + a * dsv, dsu, dsv, static_cast<int>(b - a), am, c, add,
                                  dst + i0 + a);
                i = i0 + static_cast<int>(b);
                su += b * dsu;
                sv += b * dsv;
            }
            if (rim_clear) continue;  // the rest of the row is rim
        }
        generic(i, i1, su, sv);
    }
    return true;
}

bool Compositor::copy(const ImageFrame& f, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend, Color c,
                      Uint8 alpha) {
    // The steps of SDL_RenderCopyF and of the software renderer's copy, with the stretch
    // itself computed only where the copy shows.
    const SDL_Rect whole{0, 0, f.tw, f.th};
    SDL_Rect from;
    if (!SDL_IntersectRect(&src, &whole, &from)) return true;
    const SDL_FRect port{0, 0, static_cast<float>(target_->w), static_cast<float>(target_->h)};
    if (!SDL_HasIntersectionF(&dst, &port)) return true;
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w == from.w && to.h == from.h) {
        // A plain copy: the renderer's own, unless blended with nothing else to apply, which is
        // done here with the same arithmetic.
        if (blend != SDL_BLENDMODE_BLEND || !(c == kWhite) || alpha != 255) return false;
        const PixelsRef pixels = ImageStore::pixels_of(f, from);
        if (!pixels.pixels) return false;
        blit(pixels, to.x, to.y);
        ImageStore::release(f);
        return true;
    }
    SDL_Rect bounds;
    Stretch s{.texture = f.texture};
    if (!clipped(bounds) || !place(from, to, whole, bounds, s)) return true;
    if (!keep(f, s)) return false;  // the renderer draws it
    put_kept(s, blend, c, alpha);
    return true;
}

bool Compositor::place(const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& whole, const SDL_Rect& bounds,
                       Stretch& s) const {
    if (to.x < 0 || to.y < 0 || to.x + to.w > target_->w || to.y + to.h > target_->h) {
        // Partly outside the surface: the renderer stretches the whole image into a temporary
        // surface and copies that clipped.
        if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &bounds, &s.at)) return false;
        s.from = from;
        s.out_w = to.w, s.out_h = to.h;
        s.part = SDL_Rect{s.at.x - to.x, s.at.y - to.y, s.at.w, s.at.h};
        return true;
    }
    // Inside: both rectangles are cut to the clip first (as SDL_BlitScaled cuts them), and
    // what is left is stretched.
    const double kw = static_cast<double>(to.w) / from.w, kh = static_cast<double>(to.h) / from.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    double dx0 = to.x - bounds.x, dy0 = to.y - bounds.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    if (dx0 < 0) sx0 -= dx0 / kw, dx0 = 0;
    if (dx1 > bounds.w) sx1 -= (dx1 - bounds.w) / kw, dx1 = bounds.w;
    if (dy0 < 0) sy0 -= dy0 / kh, dy0 = 0;
    if (dy1 > bounds.h) sy1 -= (dy1 - bounds.h) / kh, dy1 = bounds.h;
    dx0 += bounds.x, dx1 += bounds.x, dy0 += bounds.y, dy1 += bounds.y;
    SDL_Rect cut{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                 static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    s.at = SDL_Rect{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                    static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
    SDL_IntersectRect(&whole, &cut, &s.from);
    if (!SDL_IntersectRect(&bounds, &s.at, &s.at) || s.from.w <= 0 || s.from.h <= 0) return false;
    s.out_w = s.at.w, s.out_h = s.at.h;
    s.part = SDL_Rect{0, 0, s.at.w, s.at.h};
    return true;
}

bool Compositor::keep(const ImageFrame& f, const Stretch& s) {
    // The stretched part is kept (at most the target's size): while the view stands still,
    // the next frame asks for the same one and it is only copied.
    const SDL_Rect& part = s.part;
    const int mx = part.x - kept_.part.x, my = part.y - kept_.part.y;
    if (scratch_ && s.like(kept_) && mx == 0 && my == 0) return true;
    if (!scratch_ || scratch_->w < part.w || scratch_->h < part.h) {
        const int w = std::max(part.w, scratch_ ? scratch_->w : 0), h = std::max(part.h, scratch_ ? scratch_->h : 0);
        scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        kept_ = Stretch{};
        if (!scratch_) return false;
    }
    const PixelsRef pixels = ImageStore::pixels_of(f, s.from);
    if (!pixels.pixels) return false;
    auto* kept = static_cast<Uint8*>(scratch_->pixels);
    const int pitch = scratch_->pitch;
    auto stretch = [&](int x, int y, int sw, int sh) {
        return sw <= 0 || sh <= 0 ||
               stretch_part(pixels, s.out_w, s.out_h, SDL_Rect{part.x + x, part.y + y, sw, sh},
                            reinterpret_cast<Uint32*>(kept + y * pitch + x * 4), pitch);
    };
    // The part of the same stretch, moved (the view panned or shaken): the kept pixels are
    // moved along and only the strips they do not cover are stretched (any part of a stretch
    // has the same pixels as the whole one there).
    bool done = false;
    if (s.like(kept_) && std::abs(mx) < part.w && std::abs(my) < part.h) {
        const int w = part.w - std::abs(mx), x_to = std::max(0, -mx), x_from = std::max(0, mx);
        auto move_row = [&](int j) {
            std::memmove(kept + j * pitch + x_to * 4, kept + (j + my) * pitch + x_from * 4, static_cast<size_t>(w) * 4);
        };
        if (my >= 0)
            for (int j = 0; j < part.h - my; ++j) move_row(j);
        else
            for (int j = part.h - 1; j >= -my; --j) move_row(j);
        const int y_new = my >= 0 ? part.h - my : 0, rows_new = std::abs(my);
        const int y_kept = my >= 0 ? 0 : -my, rows_kept = part.h - rows_new;
        done = stretch(0, y_new, part.w, rows_new) &&                               // the rows that came into view
               stretch(mx >= 0 ? part.w - mx : 0, y_kept, std::abs(mx), rows_kept);  // the columns
    } else {
        done = stretch(0, 0, part.w, part.h);
    }
    ImageStore::release(f);
    kept_ = done ? s : Stretch{};
    return done;
}

void Compositor::put_kept(const Stretch& s, SDL_BlendMode blend, Color c, Uint8 alpha) {
    flush();
    if (blend == SDL_BLENDMODE_NONE && c == kWhite && alpha == 255) {
        // A plain copy of an opaque image: its rows as they are.
        for (int j = 0; j < s.part.h; ++j)
            std::memcpy(static_cast<Uint8*>(target_->pixels) + (s.at.y + j) * target_->pitch + s.at.x * 4,
                        static_cast<const Uint8*>(scratch_->pixels) + j * scratch_->pitch, static_cast<size_t>(s.part.w) * 4);
    } else {
        // Blended or tinted: copied with the renderer's own blitter.
        SDL_SetSurfaceBlendMode(scratch_.get(), blend);
        SDL_SetSurfaceColorMod(scratch_.get(), c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(scratch_.get(), alpha);
        SDL_Rect piece{0, 0, s.part.w, s.part.h};
        SDL_Rect at = s.at;
        SDL_LowerBlit(scratch_.get(), &piece, target_, &at);
    }
}

void Compositor::blit(const PixelsRef& px, int x, int y) {
    SDL_Rect vis;
    if (!visible(SDL_Rect{x, y, px.w, px.h}, vis)) return;
    flush();
    for (int j = vis.y; j < vis.y + vis.h; ++j) {
        const auto* src = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(px.pixels) + (j - y) * px.pitch);
        auto* dst = row(j);
        blit_span(src + (vis.x - x), dst + vis.x, vis.w);
    }
}

void Compositor::line(SDL_FPoint a, SDL_FPoint b, double inner, double outer, Color c, double alpha) {
    SDL_Rect bounds;
    if (!clipped(bounds)) return;
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double y_lo = std::min(a.y, b.y) - outer, y_hi = std::max(a.y, b.y) + outer;
    // Clamped before the rows are counted in whole numbers: the ends may lie far outside.
    const int y0 = static_cast<int>(std::max<double>(bounds.y, std::floor(y_lo)));
    const int y1 = static_cast<int>(std::min<double>(bounds.y + bounds.h, std::ceil(y_hi)));
    if (y0 >= y1) return;
    flush();
    Band band{.ax = a.x, .nx = -uy, .across = 0, .inner = inner, .outer = outer, .fall = 1.0 / std::max(outer - inner, 1e-6),
              .core = alpha * 255.0, .c = c, .alpha = target_->format->Amask != 0};
    band_line(static_cast<Uint32*>(target_->pixels), target_->pitch, target_->w, bounds, y0, y1, a, ux, uy, len, band);
}

void Compositor::fill(const SDL_FRect& r, Color color, double alpha) {
    // The renderer's blended fill (the same rectangle, clipped, the same sums), done here in
    // wide steps: the dims of the overlays cover the whole view.
    SDL_Rect vis;
    if (!visible(SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                          std::max(static_cast<int>(r.h), 1)},
                 vis))
        return;
    flush();
    const unsigned am = to_byte(alpha);
    const bool keeps_alpha = target_->format->Amask != 0;
    for (int j = vis.y; j < vis.y + vis.h; ++j)
        fill_span(row(j) + vis.x, vis.w,
                  color.r * am / 255, color.g * am / 255, color.b * am / 255, am, keeps_alpha);
}

}  // namespace plat::sdl
