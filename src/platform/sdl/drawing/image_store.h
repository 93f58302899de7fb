#pragma once

// The images of the art table as the canvas keeps them: painted on first use (or beforehand,
// on painting threads) and uploaded as textures. On the software renderer small images also
// keep their painted pixels (the sources of the canvas's own drawing), and large ones get a
// texture whose pixels can be read back.

#include <SDL.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/images.h"
#include "platform/sdl/art/painter.h"
#include "platform/sdl/drawing/stretch.h"
#include "platform/sdl/drawing/textures.h"

namespace plat::sdl {

// One frame of an image as the store holds it: the texture holds every frame side by side.
struct ImageFrame {
    int id = kNoImage;
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr;    // the painted pixels, where kept (the texture's size)
    const ImageInfo* info = nullptr;  // size and origin in the room
    int frame = 0, frames = 1;        // this frame, in [0, frames)
    int tw = 0, th = 0;               // the texture's size in pixels
    double fw = 0;                    // a frame's width in texture pixels
    bool opaque = false;              // no transparent pixel
};

class ImageStore {
public:
    ImageStore(SDL_Renderer* r, bool software) : r_(r), software_(software) {}
    ~ImageStore() { finish_prepaint(); }

    // Paints images `k` times finer than their room size; 1 by default.
    void set_art_scale(int k) { art_scale_ = std::max(1, k); }
    // Starts painting every image of the registry (but the large backgrounds) on `threads`
    // worker threads; the first image asked for waits for the painters to finish.
    void prepaint(int threads);
    // Paints and uploads every image of the registry now.
    void prepare_all();
    // Frame `frame` of an image (any whole number, wrapped into its frames), painted on demand;
    // no texture for an unknown id.
    ImageFrame frame(int image, int frame);
    // The pixels of rectangle r of an image's texture: its kept source, else the texture
    // locked; release() lets them go. No pixels when they cannot be read.
    static PixelsRef pixels_of(const ImageFrame& f, const SDL_Rect& r);
    static void release(const ImageFrame& f) {
        if (!f.source) SDL_UnlockTexture(f.texture);
    }

private:
    struct Slot {
        TexturePtr texture;
        SurfacePtr source;  // painted pixels of small images (software)
        bool opaque = false;
        int same = -1;  // a copy: the image whose slot it shares
    };
    // The made slot of an image id; nullptr for an unknown id or one that cannot be made.
    Slot* slot(int image);
    void finish_prepaint();

    SDL_Renderer* r_;
    bool software_;
    int art_scale_ = 1;
    std::vector<std::thread> painters_;
    std::vector<SurfacePtr> prepainted_;  // by id, filled by the painter threads
    std::vector<Slot> slots_;             // by id
    static constexpr int kSourceMaxArea = 512 * 512;  // larger images keep no source copy
    Painter painter_;
};

}  // namespace plat::sdl
