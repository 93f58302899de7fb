#pragma once

// The images of the art table as the canvas keeps them: painted on first use (or beforehand,
// on painting threads) and uploaded as textures. On the software renderer small images also
// keep their painted pixels (the sources of the canvas's own drawing), and large ones get a
// texture whose pixels can be read back.

#include <SDL.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/sdl/art/painter.h"
#include "platform/sdl/drawing/stretch.h"

namespace plat::sdl {

class ImageStore {
public:
    ImageStore(SDL_Renderer* r, bool software) : r_(r), software_(software) {}
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Paints images `k` times finer than their room size; 1 by default.
    void set_art_scale(int k) { art_scale_ = std::max(1, k); }
    int art_scale() const { return art_scale_; }
    // Starts painting every image of the registry (but the large backgrounds) on `threads`
    // worker threads; the first image asked for waits for the painters to finish.
    void prepaint(int threads);
    // Paints and uploads every image of the registry now.
    void prepare_all();
    // The texture of an image id (painted on demand); nullptr for an unknown id.
    SDL_Texture* texture(int image);
    // The painted pixels of an image, where they are kept (small images, software renderer).
    SDL_Surface* source(int image);
    // Whether the image has no transparent pixel (once its texture exists).
    bool opaque(int image) const { return opaque_[static_cast<size_t>(image)] != 0; }
    // The pixels of rectangle r of an image with texture t: its kept source, else the texture
    // locked; release() lets them go. No pixels when they cannot be read.
    PixelsRef pixels_of(int image, SDL_Texture* t, const SDL_Rect& r);
    void release(int image, SDL_Texture* t) {
        if (!sources_[static_cast<size_t>(image)]) SDL_UnlockTexture(t);
    }

private:
    void finish_prepaint();

    SDL_Renderer* r_;
    bool software_;
    int art_scale_ = 1;
    std::vector<std::thread> painters_;
    std::vector<SDL_Surface*> prepainted_;  // by id, filled by the painter threads
    std::vector<SDL_Surface*> sources_;     // painted pixels of small images, by id (software)
    std::vector<char> opaque_;              // 1 where an image has no transparent pixel
    std::vector<SDL_Texture*> textures_;    // by image id; copies share their source's texture
    std::vector<char> owned_;               // 1 where textures_[i] (and sources_[i]) belong to this store
    static constexpr int kSourceMaxArea = 512 * 512;  // larger images keep no source copy
    Painter painter_;
};

}  // namespace plat::sdl
