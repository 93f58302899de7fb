/*
 * Draws images, text, lines and rectangles of a view through an SDL renderer, or by writing the
 * pixels of direct_ when that surface is set. For tinted, faded, mirrored or turned images,
 * image() tries the source frame as it is, then a cached scaled and turned copy, then sampling
 * from premultiplied halvings, and last the renderer. begin_frame() sets the scale and clip that
 * the drawing calls use, so it comes first. last_direct_ tells whether the last drawing went
 * straight to the surface; when it did not, queued renderer commands are flushed before pixels are
 * written, which keeps both kinds of drawing in call order. Textures, copies and halvings are
 * built on first use and freed by eviction or by the destructor.
 */
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string_view>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/blend.h"
#include "platform/sdl/textures.h"

namespace plat::sdl {

namespace {

// Clamping comes before the conversion, so 1.2 gives 255 instead of wrapping. Halves round away
// from zero: 0.5 becomes 127.5 and then 128.
Uint8 to_byte(double a) { return static_cast<Uint8>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

SDL_BlendMode blend_of(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// A stand-in for an image that the art table does not know: a translucent box of its size.
SDL_Surface* placeholder(const ImageInfo& info) {
    // Frames lie side by side, as in the painted images: three frames of 10 x 20 make a 30 x 20
    // strip. The lower bounds of one keep the surface from being empty.
    int w = std::max(1, info.w) * std::max(1, info.frames), h = std::max(1, info.h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 200, 90));
    SDL_Rect edges[4] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
    SDL_FillRects(s, edges, 4, SDL_MapRGBA(s->format, 255, 0, 200, 255));
    return s;
}

// Per row of a w x h rectangle of pixels: the first and past-last pixel that is not clear.
std::vector<std::uint16_t> spans_of(const SDL_Surface* s, int x, int w, int h) {
    std::vector<std::uint16_t> spans(static_cast<size_t>(h) * 2, 0);
    for (int j = 0; j < h; ++j) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + j * s->pitch) + x;
        // Below 0x01000000 the alpha byte is zero. Alphas 0 0 9 0 0 give a = 2 and b = 3; a wholly
        // clear row ends with both at w, an empty span. The ends are stored in 16 bits, so w must
        // not exceed 65535.
        int a = 0, b = w;
        while (a < b && row[a] < 0x01000000u) ++a;
        while (b > a && row[b - 1] < 0x01000000u) --b;
        spans[static_cast<size_t>(j) * 2] = static_cast<std::uint16_t>(a);
        spans[static_cast<size_t>(j) * 2 + 1] = static_cast<std::uint16_t>(b);
    }
    return spans;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* r) : r_(r), text_(std::make_unique<TextCache>(r)) {
    SDL_RendererInfo info{};
    // SDL's CPU renderer goes by the name "software". The flag decides whether source pixels are
    // kept in memory and whether scaled copies are cached for the renderer.
    if (r && SDL_GetRendererInfo(r, &info) == 0 && info.name) software_ = std::string_view(info.name) == "software";
}

// Starts threads that paint images ahead of use and returns without waiting. texture() joins them
// on its first call and takes over the finished surfaces. At least one thread is started, even for
// a count of zero or less.
void SdlCanvas::prepaint(int threads) {
    finish_prepaint();
    // The work list is made here, so the threads touch neither the registry nor the index.
    auto work = std::make_shared<std::vector<std::pair<size_t, const art::ArtEntry*>>>();
    for (size_t i = 0; i < images().size(); ++i) {
        const art::ArtEntry* e = art::find(images().info(static_cast<int>(i)).name);
        // Entries left out here are still served by texture(): a copy shares the texture of the
        // image it names, and a background is painted when it is first asked for.
        if (e && e->look != art::Look::Background && e->look != art::Look::Copy) work->emplace_back(i, e);
    }
    prepainted_.assign(images().size(), nullptr);
    // Shared ownership lets the counter and the work list outlive this call, since the threads
    // hold their own references.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    int scale = art_scale_;
    for (int t = 0; t < std::max(1, threads); ++t)
        painters_.emplace_back([this, work, next, scale] {
            Painter painter;
            // fetch_add hands each index to exactly one thread, so no two write the same element
            // of prepainted_ and no lock is needed. With two threads and three items the indices
            // 0, 1 and 2 are worked on, and the fetches that yield 3 and 4 end the loops.
            for (size_t k; (k = next->fetch_add(1)) < work->size();) {
                auto [i, e] = (*work)[k];
                prepainted_[i] = painter.paint(*e, scale);
            }
        });
}

// After the joins the painted surfaces can be read without further synchronisation. With no
// threads running this does nothing, so it can be called freely.
void SdlCanvas::finish_prepaint() {
    for (auto& t : painters_) t.join();
    painters_.clear();
}

SdlCanvas::~SdlCanvas() {
    // The threads write into prepainted_, so they must end before anything is freed.
    finish_prepaint();
    if (scratch_) SDL_FreeSurface(scratch_);
    for (SDL_Surface* s : prepainted_)
        if (s) SDL_FreeSurface(s);
    for (auto& [key, v] : variants_) {
        if (v.texture) SDL_DestroyTexture(v.texture);
        if (v.pixels) SDL_FreeSurface(v.pixels);
    }
    // owned_ is zero where an image borrows the texture and source of another. Freeing only the
    // owned ones keeps a shared pair from being freed twice.
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] && owned_[i]) SDL_DestroyTexture(textures_[i]);
    for (auto& [src, h] : halvings_)
        for (const Level& l : h.levels) SDL_FreeSurface(l.pixels);
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i] && owned_[i]) SDL_FreeSurface(sources_[i]);
}

// Returns the texture of an image, making it on the first call, or null for an invalid id or when
// painting or creation fails. A failure is not recorded, so the next call tries again. textures_,
// owned_, sources_ and opaque_ are parallel arrays indexed by image id and always grow together.
SDL_Texture* SdlCanvas::texture(int id) {
    if (!images().valid(id)) return nullptr;
    // One request waits for the whole batch, because prepainted_ must not be read while threads
    // still write to it.
    if (!painters_.empty()) finish_prepaint();
    auto i = static_cast<size_t>(id);
    auto grow = [&] {
        if (i >= textures_.size()) {
            textures_.resize(images().size(), nullptr);
            owned_.resize(images().size(), 0);
            sources_.resize(images().size(), nullptr);
            opaque_.resize(images().size(), 0);
        }
    };
    grow();
    if (textures_[i]) return textures_[i];
    const ImageInfo& info = images().info(id);
    const art::ArtEntry* e = art::find(info.name);
    if (e && e->look == art::Look::Copy && e->same_as) {
        int src = images().find(e->same_as);
        // An entry that names itself would recurse without end. It is painted like any other image
        // instead, as is one whose named image does not exist.
        if (src != kNoImage && src != id) {
            SDL_Texture* t = texture(src);
            grow();
            textures_[i] = t;
            // Marked as borrowed, so the destructor leaves the texture and source to the image
            // that made them.
            owned_[i] = 0;
            sources_[i] = sources_[static_cast<size_t>(src)];
            opaque_[i] = opaque_[static_cast<size_t>(src)];
            return t;
        }
    }
    SDL_Surface* s = nullptr;
    if (i < prepainted_.size() && prepainted_[i]) {
        s = prepainted_[i];
        // Ownership passes to s; a pointer left here would be freed again by the destructor.
        prepainted_[i] = nullptr;
    } else {
        s = e ? painter_.paint(*e, art_scale_) : placeholder(info);
    }
    if (!s) return nullptr;
    // Small images keep their surface beside the texture, which the copies, halvings and unit
    // blends need. Larger ones get a texture that can be locked instead, and source() then returns
    // null for them.
    const bool keep_source = software_ && s->w * s->h <= kSourceMaxArea;
    SDL_Texture* t = nullptr;
    // Large images: a texture whose pixels the canvas can read back to draw the visible part of
    // a scaled copy itself.
    if (software_ && !keep_source) t = readable_texture(r_, s);
    if (!t) t = SDL_CreateTextureFromSurface(r_, s);
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // A single pixel with alpha below 255 is enough to clear this. image() uses the result to
    // switch blending off for images that cover everything beneath them.
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[i] = t;
    owned_[i] = 1;
    opaque_[i] = opaque ? 1 : 0;
    if (keep_source)
        sources_[i] = s;  // kept for ready-made scaled copies
    else
        SDL_FreeSurface(s);
    return t;
}

// Returns a borrowed surface that the caller must not free. Going through texture() first matters,
// as that call sizes sources_ and fills it. Null is a normal answer, for large images and
// renderers other than the software one, and makes the callers choose another way to draw.
SDL_Surface* SdlCanvas::source(int id) {
    if (!texture(id)) return nullptr;
    return sources_[static_cast<size_t>(id)];
}

// Finds or builds one frame scaled by sx and sy and turned by angle_step times five degrees. The
// returned pointer belongs to the cache and holds until a later call evicts the entry. Null means
// that the caller must draw some other way: the copy is too large, not yet worth making, or could
// not be made.
const SdlCanvas::Variant* SdlCanvas::variant(int id, int frame, double sx, double sy, int angle_step,
                                             bool only_when_seen) {
    const ImageInfo& info = images().info(id);
    double w = std::max(1, info.w), h = std::max(1, info.h);
    // Whole pixel sizes let close scales share one copy: for an image 20 wide, 0.51 and 0.49 give
    // 10.2 and 9.8, and both become 10.
    int W = std::max(1, static_cast<int>(std::lround(std::abs(sx) * w)));
    int H = std::max(1, static_cast<int>(std::lround(std::abs(sy) * h)));
    // An early limit that needs no lookup. The exact box, which turning can enlarge, is checked
    // further down.
    if (static_cast<long>(W) * H > kVariantMaxArea * 2) return nullptr;
    // The key below holds 12 bits of each size and 8 of the frame.
    if (W > 0xfff || H > 0xfff || frame < 0 || frame > 0xff) return nullptr;
    // The id starts at bit 48, the frame at 40, the width at 28, the height at 16 and the angle
    // step at 8; the two lowest bits hold the mirroring. Two requests with equal keys get the same
    // pixels, so whatever else comes to shape a copy must enter the key too.
    std::uint64_t key = (std::uint64_t(static_cast<unsigned>(id) & 0xffff) << 48) |
                        (std::uint64_t(static_cast<unsigned>(frame) & 0xff) << 40) |
                        (std::uint64_t(static_cast<unsigned>(W) & 0xfff) << 28) |
                        (std::uint64_t(static_cast<unsigned>(H) & 0xfff) << 16) |
                        (std::uint64_t(static_cast<unsigned>(angle_step) & 0xff) << 8) | (sx < 0 ? 2u : 0u) |
                        (sy < 0 ? 1u : 0u);
    auto it = variants_.find(key);
    if (it != variants_.end()) {
        // splice relinks the node without invalidating iterators, so the one stored in the entry
        // stays good.
        variant_lru_.splice(variant_lru_.begin(), variant_lru_, it->second.lru);
        // An entry without a texture records that this copy was found too large.
        return it->second.texture ? &it->second : nullptr;
    }
    if (only_when_seen) {
        // Clearing the set bounds its memory. The only cost is that a size must be asked for twice
        // again before it earns a copy.
        if (seen_.size() > 50000) seen_.clear();
        if (seen_.emplace(key, 1).second) return nullptr;  // first time: not worth a copy yet
    }
    SDL_Surface* src = source(id);
    if (!src) return nullptr;
    int frames = std::max(1, info.frames);
    double fw = static_cast<double>(src->w) / frames, fh = src->h;
    // The scales are recomputed from the rounded sizes, so the pixels depend on the key and not on
    // which caller came first. With w = 20 and sx = 0.51, W is 10 and ssx becomes 0.5.
    double ssx = (sx < 0 ? -1.0 : 1.0) * W / w, ssy = (sy < 0 ? -1.0 : 1.0) * H / h;
    double rad = angle_step * 5.0 * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (double lx : {-info.ox, w - info.ox})
        for (double ly : {-info.oy, h - info.oy}) {
            double px = lx * ssx, py = ly * ssy;
            // Corners turn about the image origin. With y pointing down, a positive angle is
            // anticlockwise on screen: at 90 degrees the point (10, 0) goes to (0, -10), which is
            // above the origin.
            double X = px * c + py * s, Y = -px * s + py * c;
            minx = std::min(minx, X), maxx = std::max(maxx, X), miny = std::min(miny, Y), maxy = std::max(maxy, Y);
        }
    // The small tolerance keeps rounding noise from adding a row or column: an edge at
    // 10.0000000001 still ends at 10.
    int x0 = static_cast<int>(std::floor(minx + 1e-6)), y0 = static_cast<int>(std::floor(miny + 1e-6));
    int TW = static_cast<int>(std::ceil(maxx - 1e-6)) - x0, TH = static_cast<int>(std::ceil(maxy - 1e-6)) - y0;
    Variant v;
    if (TW < 1 || TH < 1 || TW * TH > kVariantMaxArea) {
        // Even this empty entry takes its place in the list and in the byte count, because
        // eviction walks the list and subtracts bytes_of() for what it removes.
        v.lru = variant_lru_.insert(variant_lru_.begin(), key);
        variant_bytes_ += bytes_of(v);
        variants_.emplace(key, v);  // remembered as "draw directly"
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, TW, TH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Box-filtered bilinear samples of the source frame, premultiplied while mixing.
    double step = std::max(std::abs(fw / w / ssx), std::abs(fh / h / ssy));  // source px per output px
    // Each output pixel averages n x n sample points, more of them the more the image shrinks. At
    // 2.5 source pixels per output pixel n is 3, which makes nine points; the cap of 4 limits the
    // work to sixteen.
    int n = std::clamp(static_cast<int>(std::ceil(step)), 1, 4);
    const auto* sp = static_cast<const Uint8*>(src->pixels);
    // Adds one texel with its colour weighted by its alpha, so the colour hidden in clear texels
    // does not tint the edges. x is clamped to the frame, since the next column in the strip
    // belongs to its neighbour.
    auto texel = [&](int x, int y, double* acc, double wgt) {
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
                    // Sample points sit at the centres of the n x n cells of the pixel, measured
                    // from the image origin.
                    double X = x0 + i + (si + 0.5) / n, Y = y0 + j + (sj + 0.5) / n;
                    // The opposite turn to the one used for the corners, leading from the output
                    // back into the image.
                    double px = X * c - Y * s, py = X * s + Y * c;
                    double u = px / ssx + info.ox, q = py / ssy + info.oy;
                    // A point outside the image adds nothing but still counts in the division by n
                    // * n below, which softens the outline. With n = 2 and one opaque point
                    // inside, alpha is 255 / 4, stored as 64.
                    if (u < 0 || q < 0 || u >= w || q >= h) continue;
                    // Texel centres lie at half positions, so half a pixel is taken off before
                    // splitting into a whole texel and a fraction.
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
            // Above one half the alpha rounds to at least 1. The test also keeps acc[3] from being
            // zero where ch divides by it.
            if (a > 0.5) {
                // Dividing by the summed alpha undoes the weighting, because the surface holds
                // colours that are not premultiplied.
                auto ch = [&](double v) { return static_cast<Uint32>(std::clamp(std::lround(v / acc[3]), 0L, 255L)); };
                px = (static_cast<Uint32>(std::lround(std::min(a, 255.0))) << 24) | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) |
                     ch(acc[2]);
            }
            row[i] = px;
        }
    }
    v.texture = SDL_CreateTextureFromSurface(r_, out);
    if (!v.texture) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // Both forms are kept: blend_rows() reads the surface, while the renderer path draws the
    // texture. The cache entry owns the two and frees them together.
    v.pixels = out;
    v.spans = spans_of(out, 0, TW, TH);
    SDL_SetTextureBlendMode(v.texture, SDL_BLENDMODE_BLEND);
    v.dx = x0;
    v.dy = y0;
    v.w = TW;
    v.h = TH;
    v.lru = variant_lru_.insert(variant_lru_.begin(), key);
    variant_bytes_ += bytes_of(v);
    // Erasing other entries leaves this reference valid. The new key is at the front of the list
    // and the loop stops at one entry, so the copy just made survives even when it alone exceeds
    // the limit.
    auto& stored = variants_.emplace(key, v).first->second;
    while (variant_bytes_ > kVariantBytes && variant_lru_.size() > 1) {
        std::uint64_t old = variant_lru_.back();
        auto o = variants_.find(old);
        if (o != variants_.end()) {
            variant_bytes_ -= bytes_of(o->second);
            if (o->second.texture) {
                SDL_DestroyTexture(o->second.texture);
                SDL_FreeSurface(o->second.pixels);
            }
            variants_.erase(o);
        }
        variant_lru_.pop_back();
    }
    return &stored;
}

// Blends a w x h block of px, starting at column fx, with its top left corner at (x, y) on
// direct_. spans holds two numbers per row, relative to the block, so that clear pixels at both
// ends are skipped. Renderer commands must already be flushed, which image() does before it gets
// here.
void SdlCanvas::blend_rows(SDL_Surface* px, int fx, int w, int h, const std::uint16_t* spans, int x, int y, Color c,
                           double alpha, BlendMode mode) {
    SDL_Rect box{x, y, w, h}, vis;
    // The writes below do not pass through the renderer, so its clip does not apply and the
    // surface limits must be enforced here.
    SDL_Rect bounds = clip_;
    SDL_Rect whole{0, 0, direct_->w, direct_->h};
    if (!SDL_IntersectRect(&bounds, &whole, &bounds) || !SDL_IntersectRect(&box, &bounds, &vis)) return;
    const unsigned am = to_byte(alpha);
    const bool add = mode == BlendMode::Additive;
    for (int j = vis.y; j < vis.y + vis.h; ++j) {
        const size_t row = static_cast<size_t>(j - y) * 2;
        const int i0 = std::max(vis.x, x + spans[row]), i1 = std::min(vis.x + vis.w, x + spans[row + 1]);
        if (i0 >= i1) continue;
        // Shifted by fx - x so that source and target can both be indexed by target column. With x
        // = 100 and fx = 64, target column 103 reads source column 67.
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + (j - y) * px->pitch) + fx - x;
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + j * direct_->pitch);
        // Rows lie a frame's pitch apart, too far for the processor to foresee: the row two
        // below is fetched while this one is blended.
        if (j + 2 < vis.y + vis.h)
            for (int k = i0; k < i1; k += 16) {
                // Pitches count bytes, so a quarter of one is a row of pixels. Sixteen pixels are
                // 64 bytes, a common cache line size.
                __builtin_prefetch(dst + 2 * direct_->pitch / 4 + k, 1);
                __builtin_prefetch(src + 2 * px->pitch / 4 + k);
            }
        blend_span(src + i0, dst + i0, i1 - i0, am, c, add);
    }
}

bool SdlCanvas::blend_unit(int id, int frame, SDL_FPoint p, double sx, double sy, Color c, double alpha,
                           BlendMode mode) {
    // At one source pixel per drawn pixel, with the origin on a pixel, a ready-made copy would
    // be the source frame itself: blend that, placed as the copy would be.
    if (sx <= 0 || sy <= 0) return false;
    SDL_Surface* src = source(id);
    if (!src) return false;
    const ImageInfo& info = images().info(id);
    const int frames = std::max(1, info.frames), fw = src->w / frames;
    const double w = std::max(1, info.w), h = std::max(1, info.h);
    // The strip must divide evenly into frames, and the drawn size must round to the frame's size
    // in the source. With w = 32 and a frame 64 pixels wide, a scale of 1.99 passes, as 63.68
    // rounds to 64.
    if (fw * frames != src->w || std::lround(sx * w) != fw || std::lround(sy * h) != src->h) return false;
    const double ox = info.ox * fw / w, oy = info.oy * src->h / h;
    // An origin between two pixels would need resampling, so such an image is refused. The width
    // limit is that of the 16 bit spans.
    if (std::abs(ox - std::round(ox)) > 1e-9 || std::abs(oy - std::round(oy)) > 1e-9 || fw > 0xffff) return false;
    // The frame fills the low 16 bits and the id the bits above, so each frame has its spans
    // measured once and reused on later draws.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned>(id)) << 16) | static_cast<unsigned>(frame);
    auto it = source_spans_.find(key);
    if (it == source_spans_.end()) it = source_spans_.emplace(key, spans_of(src, frame * fw, fw, src->h)).first;
    blend_rows(src, frame * fw, fw, src->h, it->second.data(), static_cast<int>(std::lround(p.x)) - static_cast<int>(std::lround(ox)),
               static_cast<int>(std::lround(p.y)) - static_cast<int>(std::lround(oy)), c, alpha, mode);
    return true;
}

namespace {

// The first and last column of frame `frame` of a level `level_w` pixels wide, of an image
// whose source is `source_w` wide.
std::pair<int, int> frame_columns(int frame, int frames, int source_w, int level_w) {
    // Both returned columns are inclusive. For frame 1 of 3 in a source 100 wide and a level 50
    // wide, the frame spans 16.67 to 33.33, giving columns 16 to 32. A frame narrower than one
    // column still gets one.
    const double fw = static_cast<double>(source_w) / frames, scale = static_cast<double>(level_w) / source_w;
    const int first = static_cast<int>(frame * fw * scale);
    return {first, std::max(first, static_cast<int>((frame + 1) * fw * scale) - 1)};
}

// Whether every frame of a level has clear texels all along its edge.
bool edges_clear(const SDL_Surface* level, int frames, int source_w) {
    auto clear = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(level->pixels) + y * level->pitch)[x] < 0x01000000u;
    };
    // transform_direct() leaves out the samples that would be clamped to the rim when this holds,
    // so one visible texel on the border of any frame must make it false.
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

// Returns the premultiplied, successively halved versions of a source, building them on the first
// call. The cache is keyed by the surface pointer and owns the levels. A later call may evict
// them, so the reference must not be held across draws.
const SdlCanvas::Halvings& SdlCanvas::halvings(SDL_Surface* src, int frames) {
    auto it = halvings_.find(src);
    if (it != halvings_.end()) {
        halvings_lru_.splice(halvings_lru_.begin(), halvings_lru_, it->second.lru);
        return it->second;
    }
    // Bounded by bytes: the least recently drawn images give theirs up first (no one holds
    // levels between two draws).
    while (halvings_bytes_ > kHalvingsBytes && !halvings_lru_.empty()) {
        auto old = halvings_.find(halvings_lru_.back());
        halvings_lru_.pop_back();
        if (old == halvings_.end()) continue;
        for (const Level& l : old->second.levels) SDL_FreeSurface(l.pixels);
        halvings_bytes_ -= old->second.bytes;
        halvings_.erase(old);
    }
    // Takes over the surfaces and files them under src. An empty list is stored as well, and
    // transform_direct() then reports that it cannot draw.
    auto keep = [&](const std::vector<SDL_Surface*>& levels) -> const Halvings& {
        Halvings h;
        for (SDL_Surface* l : levels) {
            h.levels.push_back(Level{l, edges_clear(l, frames, src->w)});
            h.bytes += static_cast<size_t>(l->pitch) * static_cast<size_t>(l->h);
        }
        h.lru = halvings_lru_.insert(halvings_lru_.begin(), src);
        halvings_bytes_ += h.bytes;
        return halvings_.emplace(src, std::move(h)).first->second;
    };
    // Level 0 is the image premultiplied by its alpha; each further level halves the one
    // before (premultiplied values average correctly).
    std::vector<SDL_Surface*> levels;
    SDL_Surface* base = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!base) return keep(levels);
    for (int y = 0; y < src->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(base->pixels) + y * base->pitch);
        for (int x = 0; x < src->w; ++x) {
            Uint32 p = in[x], a = p >> 24;
            // Adding 127 before the division by 255 rounds to the nearest value: a colour of 200
            // at alpha 128 is 25600 / 255, or 100.39, and is stored as 100.
            out[x] = (a << 24) | (((((p >> 16) & 0xff) * a + 127) / 255) << 16) | (((((p >> 8) & 0xff) * a + 127) / 255) << 8) |
                     (((p & 0xff) * a + 127) / 255);
        }
    }
    levels.push_back(base);
    SDL_Surface* prev = base;
    // Halving goes on while both sides are at least 8, up to seven levels in all. An image of 100
    // x 60 gives 50 x 30, 25 x 15 and 12 x 7, then stops; an odd last row or column is left out of
    // the next level.
    while (prev->w >= 8 && prev->h >= 8 && levels.size() < 7) {
        int w = prev->w / 2, h = prev->h / 2;
        SDL_Surface* l = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The levels made so far are still usable, as each is complete in itself.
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
                // Adding 2 before dividing by 4 rounds the average: 255, 255, 0 and 0 sum to 510
                // and give 128.
                out[x] = ((ch[3] + 2) / 4) << 24 | ((ch[2] + 2) / 4) << 16 | ((ch[1] + 2) / 4) << 8 | ((ch[0] + 2) / 4);
            }
        }
        levels.push_back(l);
        prev = l;
    }
    return keep(levels);
}

namespace {

// The steps k in [0, n) for which lo <= (s + k ds) / 65536 < hi: where a 16.16 position
// moving by ds a step has its texel and the next one in [lo, hi]. An empty range has a >= b.
std::pair<long, long> steps_within(long s, long ds, long lo, long hi, long n) {
    // Integer division cuts towards zero, which is wrong for negative positions: -7 / 2 gives -3,
    // while the floor is -4.
    auto floor_div = [](long x, long y) { return x / y - ((x % y != 0) && ((x < 0) != (y < 0))); };  // y > 0
    lo *= 65536, hi *= 65536;
    long a = 0, b = n;
    // Example with s = 0, ds = 32768, lo = 1, hi = 3 and n = 10: a is 2 and b is 6, and steps 2 to
    // 5 stand at 1, 1.5, 2 and 2.5.
    if (ds > 0) {
        a = std::max(a, -floor_div(s - lo, ds));  // ceil((lo - s) / ds)
        b = std::min(b, -floor_div(s - hi, ds));
    } else if (ds < 0) {
        // Moving backwards, the upper limit is met first and the lower one ends the range. The
        // lower limit itself is allowed and the upper is not, hence the added ones.
        b = std::min(b, floor_div(s - lo, -ds) + 1);
        a = std::max(a, floor_div(s - hi, -ds) + 1);
    } else if (s < lo || s >= hi) {
        b = 0;
    }
    return {a, b};
}

}  // namespace

// Draws a scaled and turned frame by walking the target pixels and sampling the image at each. It
// returns false only when there is no source or no level to read; a frame that is wholly clipped
// away returns true, so that image() does not draw it a second time.
bool SdlCanvas::transform_direct(int id, int frame, SDL_FPoint at, double sx, double sy, double angle, Color c,
                                 double alpha, BlendMode mode) {
    SDL_Surface* src0 = source(id);
    if (!src0) return false;
    const ImageInfo& info = images().info(id);
    double w = std::max(1, info.w), h = std::max(1, info.h);
    int frames = std::max(1, info.frames);
    double fw0 = static_cast<double>(src0->w) / frames;
    // Pick the level with at most two source pixels per drawn pixel.
    double ratio = std::max(fw0 / (w * std::abs(sx)), src0->h / (h * std::abs(sy)));
    const Halvings& halved = halvings(src0, frames);
    const auto& levels = halved.levels;
    if (levels.empty()) return false;
    size_t level = 0;
    // A source frame of 64 pixels drawn 10 wide has a ratio of 6.4; two halvings bring it to 1.6
    // and level 2 is used. When the chain is too short the last level serves, whatever the ratio.
    for (; level + 1 < levels.size() && ratio >= 2; ++level) ratio /= 2;
    SDL_Surface* S = levels[level].pixels;
    const bool rim_clear = levels[level].edges_clear;
    // Taken from the actual sizes and not from powers of two, since halving drops odd rows and
    // columns.
    double lx_scale = static_cast<double>(S->w) / src0->w, ly_scale = static_cast<double>(S->h) / src0->h;
    double tx = fw0 / w * lx_scale, ty = static_cast<double>(src0->h) / h * ly_scale;  // level px per image unit
    const auto [fx0, fx1] = frame_columns(frame, frames, src0->w, S->w);
    double rad = angle * std::numbers::pi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    // The drawn box.
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (double lx : {-info.ox, w - info.ox})
        for (double ly : {-info.oy, h - info.oy}) {
            // The same turn as in variant(), but about the exact position, so slow movement is not
            // rounded to whole pixels.
            double px = lx * sx, py = ly * sy;
            double X = at.x + px * cs + py * sn, Y = at.y - px * sn + py * cs;
            minx = std::min(minx, X), maxx = std::max(maxx, X), miny = std::min(miny, Y), maxy = std::max(maxy, Y);
        }
    SDL_Rect bounds = clip_, whole{0, 0, direct_->w, direct_->h};
    if (!SDL_IntersectRect(&bounds, &whole, &bounds)) return true;
    int x0 = std::max(bounds.x, static_cast<int>(std::floor(minx))), x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(maxx)));
    int y0 = std::max(bounds.y, static_cast<int>(std::floor(miny))), y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(maxy)));
    if (x0 >= x1 || y0 >= y1) return true;
    const unsigned am = to_byte(alpha);
    const bool add = mode == BlendMode::Additive;
    // Per drawn pixel step along a row: image units moved in u and v.
    double du = cs / sx, dv = sn / sy;
    const auto* sp = static_cast<const Uint8*>(S->pixels);
    const int pitch = S->pitch, vmax = S->h - 1;
    // Level pixel coordinates in 16.16 fixed point.
    const double fix = 65536.0;
    // Adding a whole number per pixel replaces two floating point mappings. Each row starts from a
    // freshly computed position, so the rounding error does not build up from row to row.
    const long dsu = std::lround(du * tx * fix), dsv = std::lround(dv * ty * fix);
    // Positions in the frame stay below 2^31 when read four at a time.
    const bool unclamped = S->w < 32768 && S->h < 32768;
    for (int j = y0; j < y1; ++j) {
        // Distances are measured from the centre of the target pixel, hence the half.
        double X = x0 + 0.5 - at.x, Y = j + 0.5 - at.y;
        double u = (X * cs - Y * sn) / sx + info.ox, v = (X * sn + Y * cs) / sy + info.oy;
        // The part of the row inside the image: 0 <= u + du k < w and 0 <= v + dv k < h.
        double k0 = 0, k1 = x1 - x0;
        // Narrows k0 and k1 to the steps whose position lies inside the image along one axis. With
        // start = -1.5, step = 0.5 and size = 4 the crossings are 3 and 11, so steps 3 to 10
        // remain.
        auto limit = [&](double start, double step, double size) {
            if (std::abs(step) < 1e-12) {
                // Along this axis the position does not change, so the whole row is in or out. k0
                // is never below zero, so a k1 of -1 makes the range empty.
                if (start < 0 || start >= size) k1 = -1;
                return;
            }
            double a0 = (0 - start) / step, a1 = (size - start) / step;
            if (a0 > a1) std::swap(a0, a1);
            // The tolerance keeps a crossing at a whole step from being pushed to the next one by
            // rounding noise.
            k0 = std::max(k0, std::ceil(a0 - 1e-9));
            k1 = std::min(k1, std::ceil(a1 - 1e-9));
        };
        limit(u, du, w);
        limit(v, dv, h);
        if (k1 <= k0) continue;
        int i0 = x0 + static_cast<int>(k0), i1 = x0 + static_cast<int>(k1);
        u += du * k0;
        v += dv * k0;
        // The half moves texel centres onto whole numbers. Only the horizontal position needs the
        // frame's offset, since frames lie side by side.
        long su = std::lround((u * tx + fx0 - 0.5) * fix), sv = std::lround((v * ty - 0.5) * fix);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + j * direct_->pitch);
        // Samples i in [from, to), the first at (su, sv), every texel clamped into the frame:
        // the rim of a row (or all of it where the fast part below cannot be used).
        auto generic = [&](int from, int to, long gu, long gv) {
            for (int i = from; i < to; ++i, gu += dsu, gv += dsv) {
                // The shift rounds down for negative positions too, which cutting would not: at
                // -0.5, stored as -32768, the texel is -1 and the eight bit fraction is 128.
                const int iu = static_cast<int>(gu >> 16), iv = static_cast<int>(gv >> 16);
                const unsigned fu = static_cast<unsigned>(gu >> 8) & 0xff, fv = static_cast<unsigned>(gv >> 8) & 0xff;
                // Clamped to the frame and not to the level, so that samples at the side do not
                // pick up the neighbouring frame.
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
            // A sample belongs to the fast part only if both its columns and both its rows are
            // inside. a and b count from i0.
            const long a = std::max(across.first, down.first), b = std::min(across.second, down.second);
            if (a < b) {
                if (!rim_clear) generic(i0, i0 + static_cast<int>(a), su, sv);
                blend_samples_row(sp, pitch, su + a * dsu, sv + a * dsv, dsu, dsv, static_cast<int>(b - a), am, c, add,
                                  dst + i0 + a);
                // Position and pixel index advance together, so that the generic loop after this
                // carries on with the sample that follows the fast part.
                i = i0 + static_cast<int>(b);
                su += b * dsu;
                sv += b * dsv;
            }
            // This also holds when a >= b, where each sample of the row touches only the clear
            // rim.
            if (rim_clear) continue;  // the rest of the row is rim
        }
        generic(i, i1, su, sv);
    }
    return true;
}

// Draws an upright frame at its stretched size. True means that nothing is left to draw, including
// the case where nothing shows; false hands the image to SDL_RenderCopyF in image().
bool SdlCanvas::stretch_direct(int id, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_BlendMode blend,
                               Color c, Uint8 alpha) {
    // The steps of SDL_RenderCopyF and of the software renderer's copy, with the stretch
    // itself computed only where the copy shows.
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect whole{0, 0, tw, th}, from;
    if (!SDL_IntersectRect(&src, &whole, &from)) return true;
    const SDL_FRect port{0, 0, static_cast<float>(direct_->w), static_cast<float>(direct_->h)};
    if (!SDL_HasIntersectionF(&dst, &port)) return true;
    // Cut towards zero and not rounded, so a position of 10.9 lands on pixel 10.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (to.w == from.w && to.h == from.h) {
        // A plain copy: the renderer's own, unless blended with nothing else to apply, which is
        // done here with the same arithmetic.
        if (blend != SDL_BLENDMODE_BLEND || !(c == kWhite) || alpha != 255) return false;
        const PixelsRef pixels = pixels_of(id, t, from);
        if (!pixels.pixels) return false;
        blit_direct(pixels, to.x, to.y);
        // pixels_of() locks the texture when there is no kept source, so the same test decides
        // whether to unlock it.
        if (!sources_[static_cast<size_t>(id)]) SDL_UnlockTexture(t);
        return true;
    }
    SDL_Rect bounds = clip_, surface{0, 0, direct_->w, direct_->h};
    if (!SDL_IntersectRect(&bounds, &surface, &bounds)) return true;

    int out_w = 0, out_h = 0;  // size of the whole stretch
    SDL_Rect part, at;         // the part of it drawn, and where it lands
    if (to.x < 0 || to.y < 0 || to.x + to.w > direct_->w || to.y + to.h > direct_->h) {
        // Partly outside the surface: the renderer stretches the whole image into a temporary
        // surface and copies that clipped.
        if (to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &bounds, &at)) return true;
        out_w = to.w, out_h = to.h;
        // part is counted from the corner of the whole stretch. An image placed at -30 and 200
        // wide, with a clip from 0 to 100, shows the part that starts at column 30 and is 100
        // wide.
        part = SDL_Rect{at.x - to.x, at.y - to.y, at.w, at.h};
    } else {
        // Inside: both rectangles are cut to the clip first (as SDL_BlitScaled cuts them),
        // and what is left is stretched.
        const double kw = static_cast<double>(to.w) / from.w, kh = static_cast<double>(to.h) / from.h;
        double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
        double dx0 = to.x - bounds.x, dy0 = to.y - bounds.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
        // Cutting the target cuts the source in proportion: at twice the size, 40 target pixels
        // left of the clip move the source edge by 20.
        if (dx0 < 0) sx0 -= dx0 / kw, dx0 = 0;
        if (dx1 > bounds.w) sx1 -= (dx1 - bounds.w) / kw, dx1 = bounds.w;
        if (dy0 < 0) sy0 -= dy0 / kh, dy0 = 0;
        if (dy1 > bounds.h) sy1 -= (dy1 - bounds.h) / kh, dy1 = bounds.h;
        // Back from positions relative to the clip to positions on the surface.
        dx0 += bounds.x, dx1 += bounds.x, dy0 += bounds.y, dy1 += bounds.y;
        SDL_Rect cut{static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                     static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
        at = SDL_Rect{static_cast<int>(std::round(dx0)), static_cast<int>(std::round(dy0)),
                      static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
        // Rounding can push the cut source past the texture's edge, so it is limited again before
        // its pixels are read.
        SDL_IntersectRect(&whole, &cut, &from);
        if (!SDL_IntersectRect(&bounds, &at, &at) || from.w <= 0 || from.h <= 0) return true;
        out_w = at.w, out_h = at.h;
        part = SDL_Rect{0, 0, at.w, at.h};
    }

    // The stretched part is kept (at most the target's size): while the view stands still,
    // the next frame asks for the same one and it is only copied.
    const StretchKey key{t, from, out_w, out_h, part};
    const bool again = scratch_ && key == last_stretch_;
    if (!again) {
        if (!scratch_ || scratch_->w < part.w || scratch_->h < part.h) {
            // The scratch surface only grows, so images of different sizes drawn in turn do not
            // reallocate it each time.
            const int w = std::max(part.w, scratch_ ? scratch_->w : 0), h = std::max(part.h, scratch_ ? scratch_->h : 0);
            if (scratch_) SDL_FreeSurface(scratch_);
            scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            // The kept pixels went with the old surface, so the key that describes them must go
            // too.
            last_stretch_ = StretchKey{};
            if (!scratch_) return true;
        }
        const PixelsRef pixels = pixels_of(id, t, from);
        if (!pixels.pixels) return false;
        auto* kept = static_cast<Uint8*>(scratch_->pixels);
        const int pitch = scratch_->pitch;
        // The part of the same stretch, moved (the view panned or shaken): the kept pixels are
        // moved along and only the strips they do not cover are stretched (any part of a
        // stretch has the same pixels as the whole one there).
        const StretchKey& last = last_stretch_;
        bool done = false;
        // A part that moves from column 30 to 35 gives mx = 5: kept columns move five to the left,
        // and the last five are stretched anew.
        const int mx = part.x - last.part.x, my = part.y - last.part.y;
        if (last.texture == t && SDL_RectEquals(&last.from, &from) && last.out_w == out_w && last.out_h == out_h &&
            last.part.w == part.w && last.part.h == part.h && std::abs(mx) < part.w && std::abs(my) < part.h) {
            const int w = part.w - std::abs(mx), x_to = std::max(0, -mx), x_from = std::max(0, mx);
            auto move_row = [&](int j) {
                std::memmove(kept + j * pitch + x_to * 4, kept + (j + my) * pitch + x_from * 4, static_cast<size_t>(w) * 4);
            };
            // Rows must be read before they are overwritten. Moving up, each row comes from below,
            // so the top goes first; moving down, the bottom goes first. memmove takes care of
            // overlap within a row.
            if (my >= 0)
                for (int j = 0; j < part.h - my; ++j) move_row(j);
            else
                for (int j = part.h - 1; j >= -my; --j) move_row(j);
            auto stretch = [&](int x, int y, int sw, int sh) {
                // An empty strip counts as done, as when the view moves along one axis only.
                return sw <= 0 || sh <= 0 ||
                       stretch_part(pixels, out_w, out_h, SDL_Rect{part.x + x, part.y + y, sw, sh},
                                    reinterpret_cast<Uint32*>(kept + y * pitch + x * 4), pitch);
            };
            // The new rows take the full width and the new columns only the height of the kept
            // rows, so the corner where they meet is stretched once.
            const int y_new = my >= 0 ? part.h - my : 0, rows_new = std::abs(my);
            const int y_kept = my >= 0 ? 0 : -my, rows_kept = part.h - rows_new;
            done = stretch(0, y_new, part.w, rows_new) &&                               // the rows that came into view
                   stretch(mx >= 0 ? part.w - mx : 0, y_kept, std::abs(mx), rows_kept);  // the columns
        } else {
            done = stretch_part(pixels, out_w, out_h, part, reinterpret_cast<Uint32*>(kept), pitch);
        }
        if (!sources_[static_cast<size_t>(id)]) SDL_UnlockTexture(t);
        // After a failure the scratch surface may hold a mixture of old and new pixels. Forgetting
        // the key keeps the next frame from reusing them.
        last_stretch_ = done ? key : StretchKey{};
        if (!done) return false;  // the renderer draws it
    }
    // Commands still queued in the renderer would otherwise run later and cover what is written
    // here. The flag spares the flush while direct drawing goes on without a renderer call in
    // between.
    if (!last_direct_) SDL_RenderFlush(r_);
    last_direct_ = true;
    if (blend == SDL_BLENDMODE_NONE && c == kWhite && alpha == 255) {
        // A plain copy of an opaque image: its rows as they are.
        for (int j = 0; j < part.h; ++j)
            std::memcpy(static_cast<Uint8*>(direct_->pixels) + (at.y + j) * direct_->pitch + at.x * 4,
                        static_cast<const Uint8*>(scratch_->pixels) + j * scratch_->pitch, static_cast<size_t>(part.w) * 4);
    } else {
        // Blended or tinted: copied with the renderer's own blitter.
        SDL_SetSurfaceBlendMode(scratch_, blend);
        SDL_SetSurfaceColorMod(scratch_, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(scratch_, alpha);
        SDL_Rect piece{0, 0, part.w, part.h};
        // SDL_LowerBlit does no clipping of its own, so both rectangles must already lie inside
        // their surfaces; the intersections above see to that.
        SDL_LowerBlit(scratch_, &piece, direct_, &at);
    }
    return true;
}

// Puts a block of pixels on the surface at its own size, without tint or extra alpha, cut to the
// clip and the surface. It flushes the renderer itself if needed, unlike blend_rows().
void SdlCanvas::blit_direct(const PixelsRef& px, int x, int y) {
    SDL_Rect bounds = clip_, whole{0, 0, direct_->w, direct_->h}, box{x, y, px.w, px.h}, vis;
    if (!SDL_IntersectRect(&bounds, &whole, &bounds) || !SDL_IntersectRect(&box, &bounds, &vis)) return;
    if (!last_direct_) SDL_RenderFlush(r_);
    last_direct_ = true;
    for (int j = vis.y; j < vis.y + vis.h; ++j) {
        // Rows are stepped in bytes and pixels in words, because a pitch may be longer than the
        // visible row.
        const auto* src = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(px.pixels) + (j - y) * px.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + j * direct_->pitch);
        blit_span(src + (vis.x - x), dst + vis.x, vis.w);
    }
}

// Gives read access to the pixels of rectangle r, from the kept source or by locking the texture.
// When sources_ has no surface for the id and the result is not empty, the caller must unlock the
// texture.
PixelsRef SdlCanvas::pixels_of(int id, SDL_Texture* t, const SDL_Rect& r) {
    const Uint8* base = nullptr;
    int pitch = 0;
    if (SDL_Surface* s = sources_[static_cast<size_t>(id)]) {
        base = static_cast<const Uint8*>(s->pixels);
        pitch = s->pitch;
    } else {
        void* p = nullptr;
        // A texture from SDL_CreateTextureFromSurface is static and cannot be locked. The empty
        // result then makes stretch_direct() leave the image to the renderer.
        if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return {};
        base = static_cast<const Uint8*>(p);
    }
    return PixelsRef{reinterpret_cast<const Uint32*>(base + r.y * pitch) + r.x, r.w, r.h, pitch};
}

// Makes the textures ahead of drawing, which also waits for painters that are still at work.
void SdlCanvas::prepare_all() {
    for (size_t i = 0; i < images().size(); ++i) texture(static_cast<int>(i));
}

void SdlCanvas::begin_frame(const View& view, int display_w, int display_h) {
    view_ = view;
    out_ = has_output_ ? output_
                       : SDL_FRect{0, 0, static_cast<float>(std::max(1, display_w)),
                                   static_cast<float>(std::max(1, display_h))};
    // Pixels per room unit: an output 1280 wide for a view of 320 gives 4. The lower bound avoids
    // dividing by an empty view.
    kx_ = out_.w / std::max(1e-6, view.w);
    ky_ = out_.h / std::max(1e-6, view.h);
    SDL_Rect clip{static_cast<int>(std::floor(out_.x)), static_cast<int>(std::floor(out_.y)),
                  static_cast<int>(std::ceil(out_.w)), static_cast<int>(std::ceil(out_.h))};
    SDL_RenderSetClipRect(r_, &clip);
    // Kept as a copy because direct drawing bypasses the renderer and has to apply the clip
    // itself.
    clip_ = clip;
    // Makes the first direct drawing of the frame flush the clip and clear commands queued here.
    last_direct_ = false;
    if (clear_) {
        // Black must replace the old pixels. The mode stays set afterwards, so line() and rect()
        // choose their own before they draw.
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
    // The remainder keeps the sign of the frame, so -1 of 4 frames stays -1 here and becomes 3
    // after the correction.
    int f = frame % frames;
    if (f < 0) f += frames;
    double fw = static_cast<double>(tw) / frames;  // one frame's width in texture pixels
    double w = info.w, h = info.h;                  // its size in the room
    double sx = xscale * kx_, sy = yscale * ky_;
    // The paths below divide by these scales. Negative values are fine and mean mirroring.
    if (sx == 0 || sy == 0) return;
    SDL_FPoint p = to_px(x, y);
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    bool modulated = alpha < 1 || mode == BlendMode::Additive || !(blend == kWhite);
    // Upright, untinted, opaque images skip this block and reach stretch_direct() further down,
    // which can reuse its last result.
    if (direct_ && (modulated || std::abs(a) > 1e-9 || sx < 0 || sy < 0)) {
        if (!last_direct_) SDL_RenderFlush(r_);
        last_direct_ = true;
        // A ready-made copy when this size and angle keep coming back, else drawn directly.
        int step = static_cast<int>(std::lround(a / 5.0)) % 72;
        if (variants_on_ && step == 0 && blend_unit(id, f, p, sx, sy, blend, alpha, mode)) return;
        // Glows (added light: particles, whose size and angle change every step) are drawn
        // straight from the image's halvings; a ready-made copy would rarely be used twice.
        const bool glow = mode == BlendMode::Additive;
        if (const Variant* v = variants_on_ && !glow ? variant(id, f, sx, sy, step, true) : nullptr) {
            blend_rows(v->pixels, 0, v->w, v->h, v->spans.data(), static_cast<int>(std::lround(p.x)) + v->dx,
                       static_cast<int>(std::lround(p.y)) + v->dy, blend, alpha, mode);
            return;
        }
        if (transform_direct(id, f, p, sx, sy, a, blend, alpha, mode)) return;
    }
    if (software_ && variants_on_) {
        // Turns are rounded to the nearest five degrees, so a copy is off by at most 2.5. An angle
        // of 358 rounds to step 72, which the remainder brings back to 0.
        int step = static_cast<int>(std::lround(a / 5.0)) % 72;
        // An upright image at its texture's own size gains nothing from a copy and goes to the
        // plain path.
        bool unit = step == 0 && sx > 0 && sy > 0 && std::abs(sx * w - fw) < 0.01 && std::abs(sy * h - th) < 0.01;
        if (!unit) {
            if (const Variant* v = variant(id, f, sx, sy, step)) {
                int vx = static_cast<int>(std::lround(p.x)) + v->dx, vy = static_cast<int>(std::lround(p.y)) + v->dy;
                last_direct_ = false;
                SDL_SetTextureColorMod(v->texture, blend.r, blend.g, blend.b);
                SDL_SetTextureAlphaMod(v->texture, to_byte(alpha));
                SDL_SetTextureBlendMode(v->texture, blend_of(mode));
                SDL_Rect dst{vx, vy, v->w, v->h};
                SDL_RenderCopy(r_, v->texture, nullptr, &dst);
                return;
            }
        }
    }
    last_direct_ = false;
    bool opaque = opaque_[static_cast<size_t>(id)] && alpha >= 1 && mode == BlendMode::Normal;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : blend_of(mode));
    // Brings angles just below 360 close to zero, so that they take the upright path as well.
    if (a > 180) a -= 360;
    if (std::abs(a) < 1e-9) {
        SDL_SetTextureColorMod(t, blend.r, blend.g, blend.b);
        SDL_SetTextureAlphaMod(t, to_byte(alpha));
        // The origin lands on p whatever the sign of the scale. With ox = 4, w = 10, sx = -2 and
        // p.x = 100 the edges are 108 and 88, so the box runs from 88 to 108 and the flip mirrors
        // its content.
        double x0 = p.x - info.ox * sx, x1 = p.x + (w - info.ox) * sx;
        double y0 = p.y - info.oy * sy, y1 = p.y + (h - info.oy) * sy;
        SDL_FRect dst{static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                      static_cast<float>(std::abs(x1 - x0)), static_cast<float>(std::abs(y1 - y0))};
        SDL_Rect src{static_cast<int>(std::lround(f * fw)), 0, static_cast<int>(std::lround(fw)), th};
        int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(r_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else if (!(direct_ && stretch_direct(id, t, src, dst, opaque ? SDL_BLENDMODE_NONE : blend_of(mode), blend,
                                             to_byte(alpha))))
            SDL_RenderCopyF(r_, t, &src, &dst);
        return;
    }
    // Rotated: a textured quad (cheaper than a rotated copy in the software renderer).
    SDL_SetTextureColorMod(t, 255, 255, 255);
    // A texture keeps the modulation of its last draw. It is reset here because the vertices carry
    // tint and alpha, and both would be multiplied together.
    SDL_SetTextureAlphaMod(t, 255);
    double rad = a * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
    SDL_Color col{blend.r, blend.g, blend.b, to_byte(alpha)};
    // Texture coordinates are fractions of the whole strip: frame 1 of 4 runs from 0.25 to 0.5.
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
    last_direct_ = false;
    double psx = xscale * kx_, psy = yscale * ky_;
    // Text is rendered at one size for both directions, and the larger scale decides it.
    double want = std::max(std::abs(psx), std::abs(psy));
    if (want <= 1e-6) return;
    const TextBlock* b = text_->get(font, utf8, want, halign);
    if (!b || !b->texture) return;
    // Software: copied one to one at the pixel size it was rendered at (scaled copies are slow).
    double kx = software_ ? (psx < 0 ? -1.0 : 1.0) : psx / b->render_scale;
    double ky = software_ ? (psy < 0 ? -1.0 : 1.0) : psy / b->render_scale;
    double bw = b->w, bh = b->h;
    // The anchor is measured in pixels of the rendered block. A block 80 wide, aligned right at
    // 200, starts at 120 when drawn one to one.
    double ax = halign == HAlign::Left ? 0 : halign == HAlign::Right ? bw : bw / 2;
    double ay = valign == VAlign::Top ? 0 : valign == VAlign::Bottom ? bh : bh / 2;
    SDL_FPoint p = to_px(x, y);
    SDL_SetTextureColorMod(b->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(b->texture, to_byte(alpha));
    SDL_FRect dst{static_cast<float>(p.x - ax * std::abs(kx)), static_cast<float>(p.y - ay * std::abs(ky)),
                  static_cast<float>(bw * std::abs(kx)), static_cast<float>(bh * std::abs(ky))};
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    if (std::abs(std::fmod(angle, 360.0)) < 1e-9 && !flip) {
        // One to one, white and opaque: blended here as the renderer would (see blit_direct).
        void* pixels = nullptr;
        int pitch = 0;
        // The lock comes last in the condition, so it is taken only when the pixels will be used.
        // If it fails, the renderer copies the text as usual.
        if (direct_ && color == kWhite && to_byte(alpha) == 255 && SDL_LockTexture(b->texture, nullptr, &pixels, &pitch) == 0) {
            blit_direct(PixelsRef{static_cast<const Uint32*>(pixels), b->w, b->h, pitch}, static_cast<int>(dst.x),
                        static_cast<int>(dst.y));
            SDL_UnlockTexture(b->texture);
            return;
        }
        SDL_RenderCopyF(r_, b->texture, nullptr, &dst);
    } else {
        SDL_FPoint centre{static_cast<float>(ax * std::abs(kx)), static_cast<float>(ay * std::abs(ky))};
        // SDL turns clockwise while the angles here run anticlockwise, hence the minus. The centre
        // is given relative to the box, so the text turns about its anchor.
        SDL_RenderCopyExF(r_, b->texture, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
    if (alpha <= 0) return;
    last_direct_ = false;
    SDL_FPoint a = to_px(x1, y1), b = to_px(x2, y2);
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (!std::isfinite(len) || len < 1e-6) return;  // an end at no place (not a number, infinite) or no length
    double wpx = std::abs(width) * (kx_ + ky_) / 2;
    double core_alpha = alpha;
    if (wpx < 1) {  // thinner than a pixel: one pixel, fainter
        // A line half a pixel wide gets half its alpha. The floor of 0.1 keeps very thin lines
        // from vanishing.
        core_alpha *= std::max(wpx, 0.1);
        wpx = 1;
    }
    double nx = -dy / len, ny = dx / len;
    // Full strength reaches to inner and fades to nothing at outer, both measured from the middle.
    // A width of 4 gives 1.5 and 2.5, a fade one pixel wide around the true edge.
    double inner = std::max(wpx / 2 - 0.5, 0.25), outer = wpx / 2 + 0.5;
    if (direct_) {
        line_direct(a, b, inner, outer, color, core_alpha);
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
        // A line parallel to an axis cannot be divided by its step; it is either within the limits
        // all along or not drawn.
        if (step[k] == 0) {
            if (from[k] < lo[k] || from[k] > hi[k]) return;
            continue;
        }
        // The fractions of the line at which it enters and leaves this band. From -100 with a step
        // of 400 and limits 0 and 100 they are 0.25 and 0.5.
        double u0 = (lo[k] - from[k]) / step[k], u1 = (hi[k] - from[k]) / step[k];
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
    }
    if (t0 > t1) return;
    // With 10 pieces and a visible part from 0.25 to 0.5, first is 2 and last is 5. The two bounds
    // ensure at least one piece even when the part shrinks to a point.
    const long long first = std::min(static_cast<long long>(std::floor(t0 * n)), static_cast<long long>(n) - 1);
    const long long last = std::max(first + 1, static_cast<long long>(std::ceil(t1 * n)));
    SDL_Color in{color.r, color.g, color.b, to_byte(core_alpha)};
    SDL_Color out{color.r, color.g, color.b, 0};
    verts_.clear();
    idx_.clear();
    const double offs[4] = {-outer, -inner, inner, outer};
    for (long long piece = first; piece <= last; ++piece) {
        // Counted from the first visible cut, since the indices refer to vertices in this batch
        // only.
        const int i = static_cast<int>(piece - first);
        double t = static_cast<double>(piece) / n;
        double cx = a.x + dx * t, cy = a.y + dy * t;
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            v.position = SDL_FPoint{static_cast<float>(cx + nx * offs[k]), static_cast<float>(cy + ny * offs[k])};
            // The outer vertices have alpha zero, and interpolation between them and the inner
            // ones makes the soft edge.
            v.color = (k == 0 || k == 3) ? out : in;
            v.tex_coord = SDL_FPoint{0, 0};
            verts_.push_back(v);
        }
        if (i == 0) continue;
        int p0 = (i - 1) * 4, p1 = i * 4;
        for (int k = 0; k < 3; ++k) {
            // Each piece is three strips side by side, of two triangles each: fade, core and fade.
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

void SdlCanvas::line_direct(SDL_FPoint a, SDL_FPoint b, double inner, double outer, Color c, double alpha) {
    SDL_Rect bounds = clip_, whole{0, 0, direct_->w, direct_->h};
    if (!SDL_IntersectRect(&bounds, &whole, &bounds)) return;
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // line() has already refused lengths near zero, so this division is sound.
    const double ux = dx / len, uy = dy / len;
    const double y_lo = std::min(a.y, b.y) - outer, y_hi = std::max(a.y, b.y) + outer;
    // Clamped before the rows are counted in whole numbers: the ends may lie far outside.
    const int y0 = static_cast<int>(std::max<double>(bounds.y, std::floor(y_lo)));
    const int y1 = static_cast<int>(std::min<double>(bounds.y + bounds.h, std::ceil(y_hi)));
    if (y0 >= y1) return;
    if (!last_direct_) SDL_RenderFlush(r_);
    last_direct_ = true;
    // nx is the horizontal part of the line's normal, core the alpha on a scale of 255, and fall
    // the inverse of the fade width: 1 for inner 1.5 and outer 2.5. The lower bound avoids a
    // division by zero.
    Band band{.ax = a.x, .nx = -uy, .across = 0, .inner = inner, .outer = outer, .fall = 1.0 / std::max(outer - inner, 1e-6),
              .core = alpha * 255.0, .c = c, .alpha = direct_->format->Amask != 0};
    band_line(static_cast<Uint32*>(direct_->pixels), direct_->pitch, direct_->w, bounds, y0, y1, a, ux, uy, len, band);
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha) {
    if (alpha <= 0) return;
    // Sorting the corners allows them in any order and keeps width and height from being negative.
    SDL_FPoint a = to_px(std::min(x1, x2), std::min(y1, y2)), b = to_px(std::max(x1, x2), std::max(y1, y2));
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (direct_) {
        // The renderer's blended fill (the same rectangle, clipped, the same sums), done here in
        // wide steps: the dims of the overlays cover the whole view.
        SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
                     std::max(static_cast<int>(r.h), 1)};
        // The box is at least one pixel each way, so a very thin rectangle still shows.
        SDL_Rect bounds = clip_, surface{0, 0, direct_->w, direct_->h}, vis;
        if (!SDL_IntersectRect(&bounds, &surface, &bounds) || !SDL_IntersectRect(&box, &bounds, &vis)) return;
        if (!last_direct_) SDL_RenderFlush(r_);
        last_direct_ = true;
        // The fill takes colours already multiplied by alpha: 200 at alpha 128 is passed as 100.
        const unsigned am = to_byte(alpha);
        const bool keeps_alpha = direct_->format->Amask != 0;
        for (int j = vis.y; j < vis.y + vis.h; ++j)
            fill_span(reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + j * direct_->pitch) + vis.x, vis.w,
                      color.r * am / 255, color.g * am / 255, color.b * am / 255, am, keeps_alpha);
        return;
    }
    last_direct_ = false;
    // begin_frame() may have left blending off, which would paint a translucent rectangle as a
    // solid one.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, to_byte(alpha));
    SDL_RenderFillRectF(r_, &r);
}

}  // namespace plat::sdl
