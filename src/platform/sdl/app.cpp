#include "platform/sdl/app.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/art_table.h"
#include "platform/services.h"
#include "platform/types.h"

namespace plat::sdl {

namespace {

// With GAME_TIMING set: milliseconds since `since` and the resident memory, on stdout.
void lap(const char* what, Uint64 since) {
    static const bool on = std::getenv("GAME_TIMING") != nullptr;
    if (!on) return;
    double ms = static_cast<double>(SDL_GetPerformanceCounter() - since) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
    long rss_kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld", &rss_kb) == 1) break;
        std::fclose(f);
    }
    std::printf("%-28s %7.1f ms  %6ld KB resident\n", what, ms, rss_kb);
    std::fflush(stdout);  // as it happens, also where stdout is a file or a pipe
}

}  // namespace

SDL_Rect fit_window(const SDL_Rect& usable, int base_w, int base_h, double density, const Borders& frame) {
    const int room_w = std::max(1, usable.w - frame.left - frame.right);
    const int room_h = std::max(1, usable.h - frame.top - frame.bottom);
    base_w = std::max(1, base_w);
    base_h = std::max(1, base_h);
    const double k = std::min({static_cast<double>(room_w) / base_w, static_cast<double>(room_h) / base_h,
                               std::max(1.0, density)});
    const int w = std::max(1, static_cast<int>(std::floor(base_w * k + 1e-9)));
    const int h = std::max(1, static_cast<int>(std::floor(base_h * k + 1e-9)));
    // Centred with its frame: the frame's top is part of what must fit.
    const int x = usable.x + frame.left + (room_w - w) / 2;
    const int y = usable.y + frame.top + (room_h - h) / 2;
    return SDL_Rect{x, y, w, h};
}

double display_density(double ddpi) {
    if (!(ddpi > 0)) return 1;
    return std::max(1.0, std::floor(ddpi / 96.0 * 4 + 1e-9) / 4);
}

bool App::fit_to_display() {
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) display = 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        return false;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
    Borders frame;
    const bool framed = SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
                        frame.top + frame.left + frame.bottom + frame.right > 0;
    if (!framed) frame = Borders{};
    const SDL_Rect r = fit_window(usable, options_.width, options_.height, display_density(ddpi), frame);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != r.w || h != r.h) SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
    return framed;
}

App::App() = default;

App::~App() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool App::init(const AppOptions& options) {
    options_ = options;
    init_at_ = SDL_GetPerformanceCounter();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool asked_driver = asked != nullptr && asked[0] != '\0';
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // kept, and dropped by the translator
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "window: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    video_ = true;
    lap("video started", init_at_);
    // SDL falls back to drawing offscreen where it finds no display; only a run that asks for
    // it (tools, tests) goes on without a window anyone can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !asked_driver) {
        std::fprintf(stderr,
                     "window: no display found; SDL_VIDEODRIVER=offscreen runs without one (nothing is shown)\n");
        return false;
    }

    bool software = options.renderer == "software";
#if defined(__linux__) && !defined(__ANDROID__)
    if (options.renderer == "auto") {
        std::error_code ec;
        software = !std::filesystem::exists("/dev/dri", ec);
    }
#endif
    if (software) {
        // Draw straight into the window's own buffer; no GL behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Made hidden, sized for its display, then shown: it never appears at a size that does not fit.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options.fit_to_display ? SDL_WINDOW_HIDDEN : 0));
    if (!window_) {
        std::fprintf(stderr, "window: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    if (options.fit_to_display) {
        fitted_with_frame_ = fit_to_display();
        SDL_ShowWindow(window_);
    }
    SDL_SetWindowMinimumSize(window_, 120, 200);
    lap("window open", init_at_);
    renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::fprintf(stderr, "window: cannot make a renderer: %s\n", SDL_GetError());
        return false;
    }
    lap("renderer made", init_at_);
    if (std::getenv("GAME_TIMING")) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        std::printf("renderer: %s, video driver: %s\n", info.name ? info.name : "?", driver ? driver : "?");
        std::fflush(stdout);
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    {
        // Finer art where the window shows the 480 x 800 view enlarged (high-density screens).
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        double enlarge = std::min(pw / 480.0, ph / 800.0);
        canvas_->set_art_scale(enlarge > 1.25 ? 2 : 1);
    }
    // The painters need the art table's geometry.
    art::register_art();
    const char* prepaint = std::getenv("GAME_PREPAINT");
    if (options.prepare_all) {
        canvas_->prepare_all();
    } else if (!prepaint || std::strcmp(prepaint, "0") != 0) {
        unsigned cores = std::thread::hardware_concurrency();
        canvas_->prepaint(static_cast<int>(std::clamp(cores / 2, 1u, 6u)));
    }
    audio_.open();
    lap("sound opened", init_at_);
    return true;
}

void App::layout(World& world) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (ww <= 0 || wh <= 0) {
        ww = std::max(1, pw);
        wh = std::max(1, ph);
    }
    // The letterbox follows the room's own view, so a zoom's slight change of aspect does not
    // make the picture jump.
    View v = world.room() >= 0 ? world.room_def().view : world.view();
    if (v.w <= 0 || v.h <= 0) v = world.view();
    vp_ = fit_view(ww, wh, v.w, v.h);
    double kx = static_cast<double>(pw) / ww, ky = static_cast<double>(ph) / wh;  // pixels per point
    canvas_->set_output(SDL_FRect{static_cast<float>(vp_.x * kx), static_cast<float>(vp_.y * ky),
                                  static_cast<float>(vp_.w * kx), static_cast<float>(vp_.h * ky)});
    world.set_display(std::max(1, static_cast<int>(std::lround(vp_.w))), std::max(1, static_cast<int>(std::lround(vp_.h))));
}

void App::take_target() {
    if (!canvas_->software()) return;
    // The software renderer draws on the window's own surface: the canvas blends its
    // modulated copies straight into it.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    bool xrgb = target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                           target->format->format == SDL_PIXELFORMAT_RGB888);
    canvas_->set_direct_target(xrgb ? target : nullptr);
}

int App::run(World& world) {
    if (!renderer_) return 1;
    world.set_canvas(canvas_.get());
    world.set_audio(&audio_);
    // While the window runs, the shell's stand-in opens links with the system's handler.
    local_shell().system_open = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    if (world.room() < 0) world.start();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / kFrameRate;
    Uint64 next = SDL_GetPerformanceCounter();
    bool timing = std::getenv("GAME_TIMING") != nullptr;
    lap("world ready", init_at_);
    layout(world);  // the letterbox the first frame's events are read in
    while (!quit_ && !world.ended()) {
        // The frame's events come first, read in the letterbox the player saw. A resize among
        // them makes SDL free the window's surface and make a new one, so the window's size
        // and surface are taken only after them.
        SDL_Event e;
        while (options_.poll_event ? options_.poll_event(&e) : SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            if (auto p = input_.translate(e, vp_)) world.push_input(*p);
        }
        if (quit_) break;
        layout(world);
        take_target();

        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        audio_.update();
        world.frame();
        SDL_RenderPresent(renderer_);
        canvas_->set_direct_target(nullptr);  // the surface is only good until the next events
        if (++frames_ == 1) {
            first_frame_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - init_at_) * 1000.0 / freq;
            lap("first frame shown", init_at_);
            if (timing) {
                std::printf("first frame after %.1f ms\n", first_frame_ms_);
                std::fflush(stdout);
            }
        }
        if (frames_ == kFrameRate) lap("one second of frames", init_at_);
        // The window manager adds the frame after the window is shown: once its thickness is
        // known (within the first second), fit the framed window again.
        if (options_.fit_to_display && !fitted_with_frame_ && frames_ <= kFrameRate) {
            Borders b;
            if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
                b.top + b.left + b.bottom + b.right > 0)
                fitted_with_frame_ = fit_to_display();
        }
        if (options_.max_frames >= 0 && frames_ >= options_.max_frames) break;

        // Fixed rate: wait for the next tick; after a long stall, start counting afresh.
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now > next + period * 5) next = now;
        while ((now = SDL_GetPerformanceCounter()) < next) {
            Uint64 left_ms = (next - now) * 1000 / freq;
            SDL_Delay(left_ms > 1 ? static_cast<Uint32>(left_ms - 1) : 0);
        }
    }
    world.set_canvas(nullptr);
    world.set_audio(nullptr);
    local_shell().system_open = nullptr;
    return world.exit_status();
}

}  // namespace plat::sdl
