/*
 * Maps room coordinates to output pixels and sends each drawing either to the compositor, which
 * writes into the target surface, or to the SDL renderer. begin_frame() sets the scale and clip
 * that later calls depend on. Images try the direct paths first and fall back to the renderer,
 * while lines and rectangles go to the compositor whenever there is a target. The renderer is
 * fetched through the compositor at each use, which keeps the two kinds of drawing in order.
 */
#include "platform/sdl/drawing/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>

#include "platform/images.h"
#include "platform/sdl/drawing/textures.h"

namespace plat::sdl {

namespace {

SDL_BlendMode blend_of(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

// store_ is given software_, so software_ has to be declared ahead of it in the class: members are
// initialised in the order of their declaration.
SdlCanvas::SdlCanvas(SDL_Renderer* r)
    : software_(is_software(r)), store_(r, software_), variants_(r), compositor_(r), text_(std::make_unique<TextCache>(r)) {}

void SdlCanvas::begin_frame(const View& view, int display_w, int display_h) {
    view_ = view;
    out_ = has_output_ ? output_
                       : SDL_FRect{0, 0, static_cast<float>(std::max(1, display_w)),
                                   static_cast<float>(std::max(1, display_h))};
    // Output pixels per room unit: a view 640 wide on an output of 1280 gives 2. The lower bound
    // avoids dividing by an empty view.
    kx_ = out_.w / std::max(1e-6, view.w);
    ky_ = out_.h / std::max(1e-6, view.h);
    SDL_Rect clip{static_cast<int>(std::floor(out_.x)), static_cast<int>(std::floor(out_.y)),
                  static_cast<int>(std::ceil(out_.w)), static_cast<int>(std::ceil(out_.h))};
    // Through the compositor: what the renderer was given before the frame (its clear) is
    // drawn before the first direct drawing too.
    SDL_RenderSetClipRect(compositor_.renderer(), &clip);
    clip_ = clip;
    compositor_.begin_frame(clip);
}

void SdlCanvas::end_frame() { SDL_RenderSetClipRect(compositor_.renderer(), nullptr); }

void SdlCanvas::image(int id, int frame, double x, double y, double xscale, double yscale, double angle,
                      Color blend, double alpha, BlendMode mode) {
    if (alpha <= 0) return;
    const ImageFrame f = store_.frame(id, frame);
    const double sx = xscale * kx_, sy = yscale * ky_;
    if (!f.texture || sx == 0 || sy == 0) return;
    // Brought into [0, 360), so -90 becomes 270.
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    const Drawn d{to_px(x, y), sx, sy, a, blend, alpha, mode};
    // A false from the direct path means that nothing was drawn. A path that draws and then
    // returns false would put the image on the screen twice.
    if (!(compositor_.target() && image_direct(f, d))) image_by_renderer(f, d);
}

// A negative scale swaps the edges, so the smaller one becomes the corner and the size stays
// positive; mirroring is left to the caller. With origin 8, width 32 and scale -2 at x = 100, the
// edges are 116 and 52, giving a rectangle at 52 that is 64 wide.
void SdlCanvas::Drawn::copy_rects(const ImageFrame& f, SDL_Rect& src, SDL_FRect& dst) const {
    const ImageInfo& info = *f.info;
    double x0 = at.x - info.ox * sx, x1 = at.x + (info.w - info.ox) * sx;
    double y0 = at.y - info.oy * sy, y1 = at.y + (info.h - info.oy) * sy;
    dst = SDL_FRect{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                    static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
    src = SDL_Rect{static_cast<int>(std::lround(f.frame * f.fw)), 0, static_cast<int>(std::lround(f.fw)), f.th};
}

// Tries the cheapest way that fits. Images with kept pixels are sampled here when they are
// modulated, turned or flipped; what remains is a plain copy, or is handed back to the renderer by
// returning false.
bool SdlCanvas::image_direct(const ImageFrame& f, const Drawn& d) {
    const int x = static_cast<int>(std::lround(d.at.x)), y = static_cast<int>(std::lround(d.at.y));
    const bool flipped = d.sx < 0 || d.sy < 0;
    if (f.source && (d.modulated() || std::abs(d.angle) > 1e-9 || flipped)) {
        // Sampled from the painted pixels: from the source frame itself at one pixel per source
        // pixel, else from a ready-made copy when this size and angle keep coming back, else
        // from the image's halvings. Glows (added light: particles, whose size and angle change
        // every step) never get a ready-made copy: one would rarely be used twice.
        if (d.step() == 0 && compositor_.unit(f, d.at, d.sx, d.sy, d.blend, d.alpha, d.mode)) return true;
        // The last argument defers the work: the first request for a size and angle gets nullptr
        // and is drawn from the halvings, and the second makes the copy.
        if (const Variant* v = d.mode != BlendMode::Additive ? variants_.get(f, d.sx, d.sy, d.step(), true) : nullptr) {
            compositor_.rows(v->pixels.get(), 0, v->w, v->h, v->spans.data(), x + v->dx, y + v->dy, d.blend, d.alpha,
                             d.mode);
            return true;
        }
        return compositor_.transformed(f, d.at, d.sx, d.sy, d.angle, d.blend, d.alpha, d.mode);
    }
    // Copied: unturned and unflipped, as the renderer copies it.
    const double a = d.angle > 180 ? d.angle - 360 : d.angle;
    // Reached with a turn or flip only by images without kept pixels; the renderer draws those
    // from the texture.
    if (flipped || std::abs(a) >= 1e-9) return false;
    // A small image scaled: its ready-made copy, neither tinted nor faded (all else is sampled).
    if (const Variant* v = software_ && !d.at_texture_size(f) ? variants_.get(f, d.sx, d.sy, d.step()) : nullptr) {
        // blit takes neither tint nor alpha. That loses nothing: modulated images with kept pixels
        // have already returned above, and those without get no ready-made copy.
        compositor_.blit(PixelsRef{static_cast<const Uint32*>(v->pixels->pixels), v->w, v->h, v->pixels->pitch},
                         x + v->dx, y + v->dy);
        return true;
    }
    SDL_Rect src;
    SDL_FRect dst;
    d.copy_rects(f, src, dst);
    // An image without transparent pixels at full alpha can overwrite what lies below, which
    // spares the blending.
    const bool opaque = f.opaque && d.alpha >= 1 && d.mode == BlendMode::Normal;
    return compositor_.copy(f, src, dst, opaque ? SDL_BLENDMODE_NONE : blend_of(d.mode), d.blend, to_byte(d.alpha));
}

// Three ways, in order: a ready-made copy placed one to one, an unturned copy with flips, and a
// turned quad. Blend mode and modulation are state of the texture that lasts between draws, so
// they are set anew each time.
void SdlCanvas::image_by_renderer(const ImageFrame& f, const Drawn& d) {
    SDL_Renderer* r = compositor_.renderer();
    const Variant* v = software_ && !d.at_texture_size(f) ? variants_.get(f, d.sx, d.sy, d.step()) : nullptr;
    // Without a texture for the copy, the image's own texture is scaled or turned instead.
    if (v && !variants_.texture_of(*v)) v = nullptr;
    const double a = d.angle > 180 ? d.angle - 360 : d.angle;
    // A ready-made copy already contains its turn and flips, so it must not be turned again.
    const bool turned = !v && std::abs(a) >= 1e-9;  // a quad, tinted at its corners
    SDL_Texture* t = v ? v->texture.get() : f.texture;
    // The quad carries tint and alpha in its corners; leaving them on the texture as well would
    // apply them twice.
    const Color c = turned ? kWhite : d.blend;
    // A ready-made copy is blended even if its image is opaque, since resampling can leave
    // translucent edges.
    const bool opaque = !v && f.opaque && d.alpha >= 1 && d.mode == BlendMode::Normal;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : blend_of(d.mode));
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, turned ? 255 : to_byte(d.alpha));
    if (v) {
        SDL_Rect dst{static_cast<int>(std::lround(d.at.x)) + v->dx, static_cast<int>(std::lround(d.at.y)) + v->dy, v->w, v->h};
        SDL_RenderCopy(r, t, nullptr, &dst);
        return;
    }
    if (!turned) {
        SDL_Rect src;
        SDL_FRect dst;
        d.copy_rects(f, src, dst);
        const int flip = (d.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.sy < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(r, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(r, t, &src, &dst);
        return;
    }
    // Turned: a textured quad (cheaper than a turned copy in the software renderer).
    const ImageInfo& info = *f.info;
    const double w = info.w, h = info.h;
    double rad = a * std::numbers::pi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    SDL_Color col{d.blend.r, d.blend.g, d.blend.b, to_byte(d.alpha)};
    // The frame's share of the texture's width: frame 1 of 4 runs from 0.25 to 0.5.
    float u0 = static_cast<float>(f.frame * f.fw / f.tw), u1 = static_cast<float>((f.frame + 1) * f.fw / f.tw);
    const double lx[4] = {-info.ox, w - info.ox, w - info.ox, -info.ox};
    const double ly[4] = {-info.oy, -info.oy, h - info.oy, h - info.oy};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {0, 0, 1, 1};
    SDL_Vertex corners[4];
    for (int k = 0; k < 4; ++k) {
        // A negative scale mirrors the quad by itself, so no flip is needed here.
        double px = lx[k] * d.sx, py = ly[k] * d.sy;
        corners[k].position =
            SDL_FPoint{static_cast<float>(d.at.x + px * cs + py * sn), static_cast<float>(d.at.y - px * sn + py * cs)};
        corners[k].color = col;
        corners[k].tex_coord = SDL_FPoint{us[k], vs[k]};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, corners, 4, quad, 6);
}

void SdlCanvas::text(Font font, std::string_view utf8, double x, double y, HAlign halign, VAlign valign,
                     Color color, double alpha, double xscale, double yscale, double angle) {
    if (alpha <= 0 || utf8.empty()) return;
    double psx = xscale * kx_, psy = yscale * ky_;
    // The text is requested at the larger of the two scales, so that neither direction falls short
    // of the detail it needs.
    double want = std::max(std::abs(psx), std::abs(psy));
    if (want <= 1e-6) return;
    const TextBlock* b = text_->get(font, utf8, want, halign);
    if (!b || !b->texture) return;
    // Software: copied one to one at the pixel size it was rendered at (scaled copies are slow).
    double kx = software_ ? (psx < 0 ? -1.0 : 1.0) : psx / b->render_scale;
    double ky = software_ ? (psy < 0 ? -1.0 : 1.0) : psy / b->render_scale;
    double bw = b->w, bh = b->h;
    // The anchor within the block, in its own pixels: a centred block 80 wide starts 40 to the
    // left of x.
    double ax = halign == HAlign::Left ? 0 : halign == HAlign::Right ? bw : bw / 2;
    double ay = valign == VAlign::Top ? 0 : valign == VAlign::Bottom ? bh : bh / 2;
    SDL_FPoint p = to_px(x, y);
    SDL_Texture* t = b->texture.get();
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, to_byte(alpha));
    SDL_FRect dst{static_cast<float>(p.x - ax * std::abs(kx)), static_cast<float>(p.y - ay * std::abs(ky)),
                  static_cast<float>(bw * std::abs(kx)), static_cast<float>(bh * std::abs(ky))};
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    if (std::abs(std::fmod(angle, 360.0)) < 1e-9 && !flip) {
        // One to one, white and opaque: blended here as the renderer would (see Compositor::blit).
        void* pixels = nullptr;
        int pitch = 0;
        // The lock is tested last, so the texture is locked only when the blit follows and unlocks
        // it. A failed lock falls through to the renderer.
        if (compositor_.target() && color == kWhite && to_byte(alpha) == 255 &&
            SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            compositor_.blit(PixelsRef{static_cast<const Uint32*>(pixels), b->w, b->h, pitch}, static_cast<int>(dst.x),
                             static_cast<int>(dst.y));
            SDL_UnlockTexture(t);
            return;
        }
        SDL_RenderCopyF(compositor_.renderer(), t, nullptr, &dst);
    } else {
        // The turn is about the anchor, not the middle of the block. SDL turns clockwise for
        // positive angles and this canvas counterclockwise, hence the minus sign.
        SDL_FPoint centre{static_cast<float>(ax * std::abs(kx)), static_cast<float>(ay * std::abs(ky))};
        SDL_RenderCopyExF(compositor_.renderer(), t, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    if (alpha <= 0) return;
    SDL_FPoint a = to_px(x1, y1), b = to_px(x2, y2);
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (!std::isfinite(len) || len < 1e-6) return;  // an end at no place (not a number, infinite) or no length
    // A line has one width, so the mean of the two scales is used when they differ.
    double wpx = std::abs(width) * (kx_ + ky_) / 2;
    double core_alpha = alpha;
    if (wpx < 1) {  // thinner than a pixel: one pixel, fainter
        // A width of 0.4 pixels is drawn one pixel wide at 0.4 of the alpha; below 0.1 it fades no
        // further.
        core_alpha *= std::max(wpx, 0.1);
        wpx = 1;
    }
    double nx = -dy / len, ny = dx / len;
    // The soft edge straddles the true one: 4 pixels wide gives a solid half-width of 1.5, fading
    // out at 2.5. The bound of 0.25 keeps a one pixel line from losing its solid core.
    double inner = std::max(wpx / 2 - 0.5, 0.25), outer = wpx / 2 + 0.5;
    if (compositor_.target()) {
        compositor_.line(a, b, inner, outer, color, core_alpha);
        return;
    }
    // The pieces are cut at the same places as ever, but only those that can reach the clip are
    // made: the part of the line within `outer` of it (however long the line is).
    const double n = std::max(1.0, std::ceil(len / kSegment));
    // t0 and t1 bound the visible part as fractions of the line. From x = -1000 with dx = 4000 and
    // limits -4 and 644, it is 0.249 to 0.411; the second axis can only narrow that.
    double t0 = 0, t1 = 1;
    const double lo[2] = {clip_.x - outer - 1, clip_.y - outer - 1};
    const double hi[2] = {clip_.x + clip_.w + outer + 1, clip_.y + clip_.h + outer + 1};
    const double from[2] = {a.x, a.y}, step[2] = {dx, dy};
    for (int k = 0; k < 2; ++k) {
        // A line parallel to an axis would divide by zero; it is either wholly outside these
        // limits or not cut by them.
        if (step[k] == 0) {
            if (from[k] < lo[k] || from[k] > hi[k]) return;
            continue;
        }
        double u0 = (lo[k] - from[k]) / step[k], u1 = (hi[k] - from[k]) / step[k];
        // A line running towards smaller coordinates meets the upper limit first.
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
    }
    if (t0 > t1) return;
    // Widened to whole pieces: with n = 10, 0.249 and 0.411 give cuts 2 to 5, three pieces. The
    // bounds on first and last leave at least one piece even when t0 is 1.
    const long long first = std::min(static_cast<long long>(std::floor(t0 * n)), static_cast<long long>(n) - 1);
    const long long last = std::max(first + 1, static_cast<long long>(std::ceil(t1 * n)));
    SDL_Color in{color.r, color.g, color.b, to_byte(core_alpha)};
    SDL_Color out{color.r, color.g, color.b, 0};
    verts_.clear();
    idx_.clear();
    // Four points across the line make three strips: a solid middle and, on each side, one that
    // fades to alpha 0.
    const double offs[4] = {-outer, -inner, inner, outer};
    for (long long piece = first; piece <= last; ++piece) {
        // Counted from the first visible cut, because the indices must start at the first vertex
        // stored.
        const int i = static_cast<int>(piece - first);
        double t = static_cast<double>(piece) / n;
        double cx = a.x + dx * t, cy = a.y + dy * t;
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            v.position = SDL_FPoint{static_cast<float>(cx + nx * offs[k]), static_cast<float>(cy + ny * offs[k])};
            v.color = (k == 0 || k == 3) ? out : in;
            v.tex_coord = SDL_FPoint{0, 0};
            verts_.push_back(v);
        }
        // The first cut has no earlier one to join to.
        if (i == 0) continue;
        // Each cut adds four vertices, so piece i joins those from (i - 1) * 4 to those from i *
        // 4.
        int p0 = (i - 1) * 4, p1 = i * 4;
        for (int k = 0; k < 3; ++k) {
            int q[6] = {p0 + k, p0 + k + 1, p1 + k + 1, p0 + k, p1 + k + 1, p1 + k};
            idx_.insert(idx_.end(), q, q + 6);
        }
    }
    // Untextured geometry takes the renderer's draw blend mode, which the frame's clear leaves
    // at "none": without blending the line would be opaque and its soft edges solid.
    SDL_Renderer* r = compositor_.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    if (alpha <= 0) return;
    // Sorting the corners first lets callers give them in any order without getting a negative
    // size.
    SDL_FPoint a = to_px(std::min(x1, x2), std::min(y1, y2)), b = to_px(std::max(x1, x2), std::max(y1, y2));
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (compositor_.target()) {
        compositor_.fill(r, color, alpha);
        return;
    }
    SDL_Renderer* renderer = compositor_.renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, to_byte(alpha));
    SDL_RenderFillRectF(renderer, &r);
}

}  // namespace plat::sdl
