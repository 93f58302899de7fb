/*
 * Owns a surface, a software renderer drawing on it and a canvas over that renderer. A frame
 * clears the surface, lends the canvas to the world for one step, then flushes; saving flushes
 * again before reading the pixels.
 */
#include "platform/sdl/headless.h"

#include <SDL_image.h>

namespace plat::sdl {

Headless::Headless(int w, int h) : w_(w), h_(h), surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) return;
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get());
    canvas_->set_direct_target(surface_.get());
}

void Headless::clear() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
}

void Headless::flush() {
    if (renderer_) SDL_RenderPresent(renderer_.get());
}

void Headless::frame(World& world) {
    if (!renderer_) return;
    clear();
    world.set_display(w_, h_);
    world.set_canvas(canvas_.get());
    world.frame();
    // The world keeps no pointer to this canvas between frames.
    world.set_canvas(nullptr);
    flush();
}

bool Headless::save_png(const std::string& path) {
    if (!surface_) return false;
    // SDL may still hold queued drawing, which reaches the surface only when flushed.
    flush();
    // Opaque copy: the picture, not the renderer's alpha channel.
    SurfacePtr out{SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0)};
    return out && IMG_SavePNG(out.get(), path.c_str()) == 0;
}

}  // namespace plat::sdl
