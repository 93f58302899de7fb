#pragma once

// Renders frames of a world (or any canvas drawing) with the software renderer onto a
// surface: no window, no GPU, the same pixels on every machine with the same libraries.
// Golden images and review screenshots come from here.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/drawing/sdl_canvas.h"
#include "platform/world.h"

namespace plat::sdl {

class Headless {
public:
    Headless(int w, int h);

    bool ok() const { return renderer_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    SDL_Renderer* renderer() { return renderer_.get(); }
    SDL_Surface* surface() { return surface_.get(); }
    int width() const { return w_; }
    int height() const { return h_; }

    // Clears to black and runs one world frame onto the surface (the world draws through
    // this canvas; the display is this surface's size).
    void frame(World& world);
    // Clears to black (before drawing on the canvas directly).
    void clear();
    // Finishes the drawing (flushes the renderer).
    void flush();
    bool save_png(const std::string& path);

private:
    int w_, h_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;  // goes first
};

}  // namespace plat::sdl
