/*
 * Paints registry images, uploads them as textures and describes single frames of them to the
 * canvas. Requests pass through slot(), which makes an image on first use and afterwards returns
 * what it kept. Painter threads write only to prepainted_, and slot() joins them before it reads
 * there. Textures are created in slot() on the calling thread, not by the painters.
 */
#include "platform/sdl/drawing/image_store.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/art_table.h"

namespace plat::sdl {

namespace {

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

void ImageStore::prepaint(int threads) {
    // Earlier painters may still be writing into prepainted_, which is cleared and resized below.
    finish_prepaint();
    // The work list is made here, so the threads touch neither the registry nor the index.
    auto work = std::make_shared<std::vector<std::pair<size_t, const art::ArtEntry*>>>();
    for (size_t i = 0; i < images().size(); ++i) {
        const art::ArtEntry* e = art::find(images().info(static_cast<int>(i)).name);
        // Copies are left out because they share another image's slot; names without a table entry
        // get their placeholder in slot().
        if (e && e->look != art::Look::Background && e->look != art::Look::Copy) work->emplace_back(i, e);
    }
    prepainted_.clear();
    // Sized in full before a thread starts, so elements do not move while the painters fill them.
    prepainted_.resize(images().size());
    // The counter hands each work index to one thread, so no two write the same element. It and
    // the list are shared pointers because the threads outlive this call.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    int scale = art_scale_;
    for (int t = 0; t < std::max(1, threads); ++t)
        painters_.emplace_back([this, work, next, scale] {
            Painter painter;
            for (size_t k; (k = next->fetch_add(1)) < work->size();) {
                auto [i, e] = (*work)[k];
                prepainted_[i].reset(painter.paint(*e, scale));
            }
        });
}

void ImageStore::finish_prepaint() {
    for (auto& t : painters_) t.join();
    painters_.clear();
}

ImageStore::Slot* ImageStore::slot(int id) {
    if (!images().valid(id)) return nullptr;
    if (!painters_.empty()) finish_prepaint();
    // Grown before a reference into it is taken; the nested call for a copied image then finds it
    // large enough, and own stays valid.
    if (slots_.size() < images().size()) slots_.resize(images().size());
    Slot& own = slots_[static_cast<size_t>(id)];
    if (own.same >= 0) return &slots_[static_cast<size_t>(own.same)];
    if (own.texture) return &own;
    const ImageInfo& info = images().info(id);
    const art::ArtEntry* e = art::find(info.name);
    if (e && e->look == art::Look::Copy && e->same_as) {
        int src = images().find(e->same_as);
        if (src != kNoImage && src != id) {
            Slot* shared = slot(src);
            // An index rather than a pointer, so it survives a later resize. Chains collapse: if 5
            // copies 3 and 3 copies 1, slot 5 records 1.
            if (shared) own.same = static_cast<int>(shared - slots_.data());
            return shared;
        }
    }
    SurfacePtr s;
    if (static_cast<size_t>(id) < prepainted_.size() && prepainted_[static_cast<size_t>(id)])
        s = std::move(prepainted_[static_cast<size_t>(id)]);
    else
        s.reset(e ? painter_.paint(*e, art_scale_) : placeholder(info));
    // Nothing is recorded on failure, so the next request tries again.
    if (!s) return nullptr;
    const bool keep_source = software_ && s->w * s->h <= kSourceMaxArea;
    // Large images: a texture whose pixels the canvas can read back to draw the visible part of
    // a scaled copy itself.
    TexturePtr t = software_ && !keep_source ? readable_texture(r_, s.get()) : nullptr;
    if (!t) t.reset(SDL_CreateTextureFromSurface(r_, s.get()));
    if (!t) return nullptr;
    bool opaque = true;
    // Covers all frames together: one translucent pixel in any of them makes the whole image
    // blended.
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        opaque = std::all_of(row, row + s->w, [](Uint32 p) { return (p >> 24) == 0xff; });
    }
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    own.texture = std::move(t);
    own.opaque = opaque;
    if (keep_source) own.source = std::move(s);  // kept for ready-made scaled copies
    return &own;
}

ImageFrame ImageStore::frame(int id, int frame) {
    const Slot* s = slot(id);
    if (!s) return {};
    ImageFrame f{.id = id, .texture = s->texture.get(), .source = s->source.get(), .info = &images().info(id)};
    SDL_QueryTexture(f.texture, nullptr, nullptr, &f.tw, &f.th);
    f.frames = std::max(1, f.info->frames);
    f.frame = frame % f.frames;
    // The remainder keeps the sign of frame: -1 of 4 frames gives -1, which becomes 3.
    if (f.frame < 0) f.frame += f.frames;
    f.fw = static_cast<double>(f.tw) / f.frames;
    f.opaque = s->opaque;
    return f;
}

// The rectangle is not checked, so it must lie within the texture. A successful result must be
// followed by release(), as the lock stays held until then; after a failed lock there is nothing
// to release.
PixelsRef ImageStore::pixels_of(const ImageFrame& f, const SDL_Rect& r) {
    const Uint8* base = nullptr;
    int pitch = 0;
    if (f.source) {
        base = static_cast<const Uint8*>(f.source->pixels);
        pitch = f.source->pitch;
    } else {
        void* p = nullptr;
        if (SDL_LockTexture(f.texture, nullptr, &p, &pitch) != 0) return {};
        base = static_cast<const Uint8*>(p);
    }
    // The pitch is in bytes, so the row offset is added before the cast and the column after it.
    return PixelsRef{reinterpret_cast<const Uint32*>(base + r.y * pitch) + r.x, r.w, r.h, pitch};
}

void ImageStore::prepare_all() {
    for (size_t i = 0; i < images().size(); ++i) slot(static_cast<int>(i));
}

}  // namespace plat::sdl
