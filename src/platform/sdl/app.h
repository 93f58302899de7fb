#pragma once

// The SDL backend as one object: a resizable window showing the room's view letterboxed
// (sharp on high-DPI screens), the fixed frame rate, sound, and pointer input.
//
//   plat::World world;  ...define kinds and rooms...
//   plat::sdl::App app;
//   if (!app.init()) return 1;
//   return app.run(world);

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/drawing/sdl_canvas.h"
#include "platform/sdl/sdl_input.h"
#include "platform/world.h"

namespace plat::sdl {

struct AppOptions {
    std::string title = "Tamurix";
    // The window's proportions and its largest size in points at a pixel density of 1. With
    // fit_to_display the window opens at the largest size of these proportions that fits the
    // display's usable area (never larger than this size times the display's pixel density),
    // centred in it; else at exactly this size. Either way it can be resized.
    int width = 480, height = 800;
    bool fit_to_display = true;
    // Renderer: "auto" takes the software renderer where the machine has no GPU device
    // (/dev/dri missing: virtual displays, CI), else the accelerated one; "software" and
    // "gl" force one (the game binary takes it from --software or GAME_RENDERER).
    std::string renderer = "auto";
    long max_frames = -1;           // stop after this many frames (-1: until closed)
    bool prepare_all = false;       // paint every image before the first frame
    // Reads the next event in place of SDL_PollEvent (empty: SDL_PollEvent). A test's stand-in
    // can resize the window there, where a window system's resize arrives.
    std::function<int(SDL_Event*)> poll_event;
};

// The window frame's thickness on each side, in points (zero where it is not known yet).
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's size and place in points: the largest size of base_w x base_h proportions whose
// frame fits `usable`, at most base times `density`, centred in `usable`.
SDL_Rect fit_window(const SDL_Rect& usable, int base_w, int base_h, double density, const Borders& frame = {});

// A display's pixel density from its dots per inch: 96 dpi is 1, in quarter steps rounded
// down, never below 1 (also when the dpi is unknown, 0).
double display_density(double ddpi);

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window, renderer and sound. False (with a message on stderr) when no window
    // can be made, and where there is no display unless SDL_VIDEODRIVER asks for a driver (the
    // offscreen or dummy one runs without a display); sound problems never fail it.
    bool init(const AppOptions& options = {});
    // Runs the world at kFrameRate until the window is closed or the game ends. Returns the
    // status the game ended with (0 unless it said otherwise).
    int run(World& world);
    // Asks the loop to stop after the current frame.
    void quit() { quit_ = true; }

    SdlAudio& audio() { return audio_; }
    SdlCanvas& canvas() { return *canvas_; }
    SDL_Window* window() { return window_; }
    SDL_Renderer* renderer() { return renderer_; }

    // Where the view is shown in the window (points), as of the last frame.
    const Viewport& viewport() const { return vp_; }
    long frames() const { return frames_; }
    // Milliseconds from init() to the first presented frame.
    double first_frame_ms() const { return first_frame_ms_; }

private:
    // The letterbox for the window's size now: the canvas's output and the world's display.
    void layout(World& world);
    // Hands the canvas the window's surface to draw on, on the software renderer. Taken after
    // the frame's events and dropped after it is shown: the events can free it.
    void take_target();
    // Sizes and places the window by fit_window on its display; true when the frame's
    // thickness was known.
    bool fit_to_display();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    SdlAudio audio_;
    PointerTranslator input_;
    Viewport vp_;
    bool quit_ = false;
    bool video_ = false;
    bool fitted_with_frame_ = false;
    long frames_ = 0;
    Uint64 init_at_ = 0;
    double first_frame_ms_ = 0;
};

}  // namespace plat::sdl
