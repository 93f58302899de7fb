/*
 * Owns a surface, a software renderer on it and a canvas over both, and runs world frames into
 * them. If either of the first two cannot be made, ok() is false and drawing does nothing.
 */
#include "platform/sdl/headless.h"

#include <SDL_image.h>

namespace plat::sdl {

Headless::Headless(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) {
        canvas_ = std::make_unique<SdlCanvas>(renderer_);
        canvas_->set_direct_target(surface_);
    }
}

Headless::~Headless() {
    // Reverse order of creation: the canvas uses the renderer, which draws on the surface.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Headless::clear() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Headless::flush() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void Headless::frame(World& world) {
    if (!renderer_) return;
    clear();
    world.set_display(w_, h_);
    world.set_canvas(canvas_.get());
    world.frame();
    // The world must not keep a pointer to a canvas that it does not own.
    world.set_canvas(nullptr);
    flush();
}

bool Headless::save_png(const std::string& path) {
    if (!surface_) return false;
    // Queued drawing must reach the surface before its pixels are read.
    flush();
    // Opaque copy: the picture, not the renderer's alpha channel.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!out) return false;
    bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    SDL_FreeSurface(out);
    return ok;
}

}  // namespace plat::sdl
