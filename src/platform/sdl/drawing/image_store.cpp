#include "platform/sdl/drawing/image_store.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/drawing/textures.h"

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
    finish_prepaint();
    // The work list is made here, so the threads touch neither the registry nor the index.
    auto work = std::make_shared<std::vector<std::pair<size_t, const art::ArtEntry*>>>();
    for (size_t i = 0; i < images().size(); ++i) {
        const art::ArtEntry* e = art::find(images().info(static_cast<int>(i)).name);
        if (e && e->look != art::Look::Background && e->look != art::Look::Copy) work->emplace_back(i, e);
    }
    prepainted_.assign(images().size(), nullptr);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    int scale = art_scale_;
    for (int t = 0; t < std::max(1, threads); ++t)
        painters_.emplace_back([this, work, next, scale] {
            Painter painter;
            for (size_t k; (k = next->fetch_add(1)) < work->size();) {
                auto [i, e] = (*work)[k];
                prepainted_[i] = painter.paint(*e, scale);
            }
        });
}

void ImageStore::finish_prepaint() {
    for (auto& t : painters_) t.join();
    painters_.clear();
}

ImageStore::~ImageStore() {
    finish_prepaint();
    for (SDL_Surface* s : prepainted_)
        if (s) SDL_FreeSurface(s);
    for (size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i] && owned_[i]) SDL_DestroyTexture(textures_[i]);
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i] && owned_[i]) SDL_FreeSurface(sources_[i]);
}

SDL_Texture* ImageStore::texture(int id) {
    if (!images().valid(id)) return nullptr;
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
        if (src != kNoImage && src != id) {
            SDL_Texture* t = texture(src);
            grow();
            textures_[i] = t;
            owned_[i] = 0;
            sources_[i] = sources_[static_cast<size_t>(src)];
            opaque_[i] = opaque_[static_cast<size_t>(src)];
            return t;
        }
    }
    SDL_Surface* s = nullptr;
    if (i < prepainted_.size() && prepainted_[i]) {
        s = prepainted_[i];
        prepainted_[i] = nullptr;
    } else {
        s = e ? painter_.paint(*e, art_scale_) : placeholder(info);
    }
    if (!s) return nullptr;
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
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        opaque = std::all_of(row, row + s->w, [](Uint32 p) { return (p >> 24) == 0xff; });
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

SDL_Surface* ImageStore::source(int id) {
    if (!texture(id)) return nullptr;
    return sources_[static_cast<size_t>(id)];
}

PixelsRef ImageStore::pixels_of(int id, SDL_Texture* t, const SDL_Rect& r) {
    const Uint8* base = nullptr;
    int pitch = 0;
    if (SDL_Surface* s = sources_[static_cast<size_t>(id)]) {
        base = static_cast<const Uint8*>(s->pixels);
        pitch = s->pitch;
    } else {
        void* p = nullptr;
        if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0) return {};
        base = static_cast<const Uint8*>(p);
    }
    return PixelsRef{reinterpret_cast<const Uint32*>(base + r.y * pitch) + r.x, r.w, r.h, pitch};
}

void ImageStore::prepare_all() {
    for (size_t i = 0; i < images().size(); ++i) texture(static_cast<int>(i));
}

}  // namespace plat::sdl
