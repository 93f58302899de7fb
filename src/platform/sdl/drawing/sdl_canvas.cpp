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

SdlCanvas::SdlCanvas(SDL_Renderer* r)
    : r_(r), software_(is_software(r)), store_(r, software_), variants_(r, store_), compositor_(r, store_),
      text_(std::make_unique<TextCache>(r)) {}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::begin_frame(const View& view, int display_w, int display_h) {
    view_ = view;
    out_ = has_output_ ? output_
                       : SDL_FRect{0, 0, static_cast<float>(std::max(1, display_w)),
                                   static_cast<float>(std::max(1, display_h))};
    kx_ = out_.w / std::max(1e-6, view.w);
    ky_ = out_.h / std::max(1e-6, view.h);
    SDL_Rect clip{static_cast<int>(std::floor(out_.x)), static_cast<int>(std::floor(out_.y)),
                  static_cast<int>(std::ceil(out_.w)), static_cast<int>(std::ceil(out_.h))};
    SDL_RenderSetClipRect(r_, &clip);
    clip_ = clip;
    compositor_.begin_frame(clip);
}

void SdlCanvas::end_frame() { SDL_RenderSetClipRect(r_, nullptr); }

void SdlCanvas::image(int id, int frame, double x, double y, double xscale, double yscale, double angle,
                      Color blend, double alpha, BlendMode mode) {
    if (alpha <= 0) return;
    SDL_Texture* t = store_.texture(id);
    if (!t) return;
    const ImageInfo& info = images().info(id);
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    int frames = std::max(1, info.frames);
    int f = frame % frames;
    if (f < 0) f += frames;
    double fw = static_cast<double>(tw) / frames;  // one frame's width in texture pixels
    double w = info.w, h = info.h;                  // its size in the room
    double sx = xscale * kx_, sy = yscale * ky_;
    if (sx == 0 || sy == 0) return;
    SDL_FPoint p = to_px(x, y);
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    const int step = static_cast<int>(std::lround(a / 5.0)) % 72;  // the angle in 5-degree steps
    bool modulated = alpha < 1 || mode == BlendMode::Additive || !(blend == kWhite);
    if (compositor_.target() && (modulated || std::abs(a) > 1e-9 || sx < 0 || sy < 0)) {
        compositor_.flush();
        // A ready-made copy when this size and angle keep coming back, else drawn directly.
        if (step == 0 && compositor_.unit(id, f, p, sx, sy, blend, alpha, mode)) return;
        // Glows (added light: particles, whose size and angle change every step) are drawn
        // straight from the image's halvings; a ready-made copy would rarely be used twice.
        const bool glow = mode == BlendMode::Additive;
        if (const Variant* v = !glow ? variants_.get(id, f, sx, sy, step, true) : nullptr) {
            compositor_.rows(v->pixels, 0, v->w, v->h, v->spans.data(), static_cast<int>(std::lround(p.x)) + v->dx,
                             static_cast<int>(std::lround(p.y)) + v->dy, blend, alpha, mode);
            return;
        }
        if (compositor_.transformed(id, f, p, sx, sy, a, blend, alpha, mode)) return;
    }
    const bool unit = step == 0 && sx > 0 && sy > 0 && std::abs(sx * w - fw) < 0.01 && std::abs(sy * h - th) < 0.01;
    if (const Variant* v = software_ && !unit ? variants_.get(id, f, sx, sy, step) : nullptr) {
        int vx = static_cast<int>(std::lround(p.x)) + v->dx, vy = static_cast<int>(std::lround(p.y)) + v->dy;
        compositor_.renderer_drew();
        SDL_SetTextureColorMod(v->texture, blend.r, blend.g, blend.b);
        SDL_SetTextureAlphaMod(v->texture, to_byte(alpha));
        SDL_SetTextureBlendMode(v->texture, blend_of(mode));
        SDL_Rect dst{vx, vy, v->w, v->h};
        SDL_RenderCopy(r_, v->texture, nullptr, &dst);
        return;
    }
    compositor_.renderer_drew();
    bool opaque = store_.opaque(id) && alpha >= 1 && mode == BlendMode::Normal;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : blend_of(mode));
    if (a > 180) a -= 360;
    if (std::abs(a) < 1e-9) {
        SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
        SDL_SetTextureAlphaMod(t, to_byte(alpha));
        double x0 = p.x - info.ox * sx, x1 = p.x + (w - info.ox) * sx;
        double y0 = p.y - info.oy * sy, y1 = p.y + (h - info.oy) * sy;
        SDL_FRect dst{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                      static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
        SDL_Rect src{static_cast<int>(std::lround(f * fw)), 0, static_cast<int>(std::lround(fw)), th};
        int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(r_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else if (!(compositor_.target() && compositor_.stretched(id, t, src, dst, opaque ? SDL_BLENDMODE_NONE : blend_of(mode),
                                                                 blend, to_byte(alpha))))
            SDL_RenderCopyF(r_, t, &src, &dst);
        return;
    }
    // Rotated: a textured quad (cheaper than a rotated copy in the software renderer).
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    double rad = a * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    SDL_Color col{blend.r, blend.g, blend.b, to_byte(alpha)};
    float u0 = static_cast<float>(f * fw / tw), u1 = static_cast<float>((f + 1) * fw / tw);
    const double lx[4] = {-info.ox, w - info.ox, w - info.ox, -info.ox};
    const double ly[4] = {-info.oy, -info.oy, h - info.oy, h - info.oy};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {0, 0, 1, 1};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        double px = lx[k] * sx, py = ly[k] * sy;
        v[k].position = SDL_FPoint{static_cast<float>(p.x + px * c + py * s), static_cast<float>(p.y - px * s + py * c)};
        v[k].color = col;
        v[k].tex_coord = SDL_FPoint{us[k], vs[k]};
    }
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, t, v, 4, quad, 6);
}

void SdlCanvas::text(Font font, std::string_view utf8, double x, double y, HAlign halign, VAlign valign,
                     Color color, double alpha, double xscale, double yscale, double angle) {
    if (alpha <= 0 || utf8.empty()) return;
    compositor_.renderer_drew();
    double psx = xscale * kx_, psy = yscale * ky_;
    double want = std::max(std::abs(psx), std::abs(psy));
    if (want <= 1e-6) return;
    const TextBlock* b = text_->get(font, utf8, want, halign);
    if (!b || !b->texture) return;
    // Software: copied one to one at the pixel size it was rendered at (scaled copies are slow).
    double kx = software_ ? (psx < 0 ? -1.0 : 1.0) : psx / b->render_scale;
    double ky = software_ ? (psy < 0 ? -1.0 : 1.0) : psy / b->render_scale;
    double bw = b->w, bh = b->h;
    double ax = halign == HAlign::Left ? 0 : halign == HAlign::Right ? bw : bw / 2;
    double ay = valign == VAlign::Top ? 0 : valign == VAlign::Bottom ? bh : bh / 2;
    SDL_FPoint p = to_px(x, y);
    SDL_SetTextureColorMod(b->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(b->texture, to_byte(alpha));
    SDL_FRect dst{static_cast<float>(p.x - ax * std::abs(kx)), static_cast<float>(p.y - ay * std::abs(ky)),
                  static_cast<float>(bw * std::abs(kx)), static_cast<float>(bh * std::abs(ky))};
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    if (std::abs(std::fmod(angle, 360.0)) < 1e-9 && !flip) {
        // One to one, white and opaque: blended here as the renderer would (see Compositor::blit).
        void* pixels = nullptr;
        int pitch = 0;
        if (compositor_.target() && color == kWhite && to_byte(alpha) == 255 &&
            SDL_LockTexture(b->texture, nullptr, &pixels, &pitch) == 0) {
            compositor_.blit(PixelsRef{static_cast<const Uint32*>(pixels), b->w, b->h, pitch}, static_cast<int>(dst.x),
                             static_cast<int>(dst.y));
            SDL_UnlockTexture(b->texture);
            return;
        }
        SDL_RenderCopyF(r_, b->texture, nullptr, &dst);
    } else {
        SDL_FPoint centre{static_cast<float>(ax * std::abs(kx)), static_cast<float>(ay * std::abs(ky))};
        SDL_RenderCopyExF(r_, b->texture, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    if (alpha <= 0) return;
    compositor_.renderer_drew();
    SDL_FPoint a = to_px(x1, y1), b = to_px(x2, y2);
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (!std::isfinite(len) || len < 1e-6) return;  // an end at no place (not a number, infinite) or no length
    double wpx = std::abs(width) * (kx_ + ky_) / 2;
    double core_alpha = alpha;
    if (wpx < 1) {  // thinner than a pixel: one pixel, fainter
        core_alpha *= std::max(wpx, 0.1);
        wpx = 1;
    }
    double nx = -dy / len, ny = dx / len;
    double inner = std::max(wpx / 2 - 0.5, 0.25), outer = wpx / 2 + 0.5;
    if (compositor_.target()) {
        compositor_.line(a, b, inner, outer, color, core_alpha);
        return;
    }
    // The pieces are cut at the same places as ever, but only those that can reach the clip are
    // made: the part of the line within `outer` of it (however long the line is).
    const double n = std::max(1.0, std::ceil(len / kSegment));
    double t0 = 0, t1 = 1;
    const double lo[2] = {clip_.x - outer - 1, clip_.y - outer - 1};
    const double hi[2] = {clip_.x + clip_.w + outer + 1, clip_.y + clip_.h + outer + 1};
    const double from[2] = {a.x, a.y}, step[2] = {dx, dy};
    for (int k = 0; k < 2; ++k) {
        if (step[k] == 0) {
            if (from[k] < lo[k] || from[k] > hi[k]) return;
            continue;
        }
        double u0 = (lo[k] - from[k]) / step[k], u1 = (hi[k] - from[k]) / step[k];
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
    }
    if (t0 > t1) return;
    const long long first = std::min(static_cast<long long>(std::floor(t0 * n)), static_cast<long long>(n) - 1);
    const long long last = std::max(first + 1, static_cast<long long>(std::ceil(t1 * n)));
    SDL_Color in{color.r, color.g, color.b, to_byte(core_alpha)};
    SDL_Color out{color.r, color.g, color.b, 0};
    verts_.clear();
    idx_.clear();
    const double offs[4] = {-outer, -inner, inner, outer};
    for (long long piece = first; piece <= last; ++piece) {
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
        if (i == 0) continue;
        int p0 = (i - 1) * 4, p1 = i * 4;
        for (int k = 0; k < 3; ++k) {
            int q[6] = {p0 + k, p0 + k + 1, p1 + k + 1, p0 + k, p1 + k + 1, p1 + k};
            idx_.insert(idx_.end(), q, q + 6);
        }
    }
    // Untextured geometry takes the renderer's draw blend mode, which the frame's clear leaves
    // at "none": without blending the line would be opaque and its soft edges solid.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    if (alpha <= 0) return;
    SDL_FPoint a = to_px(std::min(x1, x2), std::min(y1, y2)), b = to_px(std::max(x1, x2), std::max(y1, y2));
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (compositor_.target()) {
        compositor_.fill(r, color, alpha);
        return;
    }
    compositor_.renderer_drew();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, to_byte(alpha));
    SDL_RenderFillRectF(r_, &r);
}

}  // namespace plat::sdl
