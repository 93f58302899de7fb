#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/art_table.h"
#include "platform/images.h"

namespace plat::sdl {

namespace {

Uint8 to_byte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

SDL_BlendMode blend_of(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// A stand-in for an image that the art table does not know: a translucent box of its size.
SDL_Surface* placeholder(const ImageInfo& info) {
    int w = std::max(1, info.w) * std::max(1, info.frames), h = std::max(1, info.h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 200, 90));
    SDL_Rect edges[4] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
    SDL_FillRects(s, edges, 4, SDL_MapRGBA(s->format, 255, 0, 200, 255));
    return s;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* r) : r_(r), text_(std::make_unique<TextCache>(r)) {}

SdlCanvas::~SdlCanvas() {
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] && owned_[i]) SDL_DestroyTexture(textures_[i]);
}

SDL_Texture* SdlCanvas::texture(int id) {
    if (!images().valid(id)) return nullptr;
    auto i = static_cast<size_t>(id);
    if (i >= textures_.size()) {
        textures_.resize(images().size(), nullptr);
        owned_.resize(images().size(), 0);
    }
    if (textures_[i]) return textures_[i];
    const ImageInfo& info = images().info(id);
    const art::ArtEntry* e = art::find(info.name);
    if (e && e->look == art::Look::Copy && e->same_as) {
        int src = images().find(e->same_as);
        if (src != kNoImage && src != id) {
            SDL_Texture* t = texture(src);
            if (i >= textures_.size()) {
                textures_.resize(images().size(), nullptr);
                owned_.resize(images().size(), 0);
            }
            textures_[i] = t;
            owned_[i] = 0;
            return t;
        }
    }
    SDL_Surface* s = e ? painter_.paint(*e) : placeholder(info);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[i] = t;
    owned_[i] = 1;
    return t;
}

void SdlCanvas::prepare_all() {
    for (size_t i = 0; i < images().size(); ++i) texture(static_cast<int>(i));
}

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
    if (clear_) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderFillRectF(r_, &out_);
    }
}

void SdlCanvas::end_frame() { SDL_RenderSetClipRect(r_, nullptr); }

void SdlCanvas::image(int id, int frame, double x, double y, double xscale, double yscale, double angle,
                      Color blend, double alpha, BlendMode mode) {
    if (alpha <= 0) return;
    SDL_Texture* t = texture(id);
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
    SDL_SetTextureBlendMode(t, blend_of(mode));
    double a = std::fmod(angle, 360.0);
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
        else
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
    double psx = xscale * kx_, psy = yscale * ky_;
    double want = std::max(std::abs(psx), std::abs(psy));
    if (want <= 1e-6) return;
    const TextBlock* b = text_->get(font, utf8, want, halign);
    if (!b || !b->texture) return;
    double kx = psx / b->render_scale, ky = psy / b->render_scale;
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
        SDL_RenderCopyF(r_, b->texture, nullptr, &dst);
    } else {
        SDL_FPoint centre{static_cast<float>(ax * std::abs(kx)), static_cast<float>(ay * std::abs(ky))};
        SDL_RenderCopyExF(r_, b->texture, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    if (alpha <= 0) return;
    SDL_FPoint a = to_px(x1, y1), b = to_px(x2, y2);
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len < 1e-6) return;
    double wpx = std::abs(width) * (kx_ + ky_) / 2;
    double core_alpha = alpha;
    if (wpx < 1) {  // thinner than a pixel: one pixel, fainter
        core_alpha *= std::max(wpx, 0.1);
        wpx = 1;
    }
    double nx = -dy / len, ny = dx / len;
    double inner = std::max(wpx / 2 - 0.5, 0.25), outer = wpx / 2 + 0.5;
    int n = std::max(1, static_cast<int>(std::ceil(len / kSegment)));
    SDL_Color in{color.r, color.g, color.b, to_byte(core_alpha)};
    SDL_Color out{color.r, color.g, color.b, 0};
    verts_.clear();
    idx_.clear();
    const double offs[4] = {-outer, -inner, inner, outer};
    for (int i = 0; i <= n; ++i) {
        double t = static_cast<double>(i) / n;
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
    SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    if (alpha <= 0) return;
    SDL_FPoint a = to_px(std::min(x1, x2), std::min(y1, y2)), b = to_px(std::max(x1, x2), std::max(y1, y2));
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, to_byte(alpha));
    SDL_RenderFillRectF(r_, &r);
}

}  // namespace plat::sdl
