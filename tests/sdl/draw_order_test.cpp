// In a window the software renderer queues what it is given until it is flushed, while the
// canvas draws much of the rest straight into the window's surface. Of two things drawn over
// the same pixels, one by the renderer and one directly, the later is on top in either order.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/drawing/sdl_canvas.h"

namespace {

using plat::BlendMode;
using plat::Font;
using plat::HAlign;
using plat::VAlign;
using plat::sdl::SdlCanvas;

constexpr int kSize = 96;

struct Item {
    const char* name;
    std::function<void(SdlCanvas&)> draw;
};

// A window of the dummy video driver with the software renderer, queueing its drawing (as
// SDL's renderers do unless a render driver was asked for by name).
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    Window() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("draw order", 0, 0, kSize, kSize, 0);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        if (!renderer) return;
        canvas = std::make_unique<SdlCanvas>(renderer);
        canvas->set_direct_target(SDL_GetWindowSurface(window));
    }
    ~Window() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Surface* surface() { return SDL_GetWindowSurface(window); }
    std::vector<Uint8> pixels() {
        SDL_Surface* s = surface();
        std::vector<Uint8> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    }
    // The items drawn in one frame over a black surface; with `flush_between`, the renderer's
    // queue is flushed after each (the order then cannot go wrong).
    std::vector<Uint8> draw(const std::vector<const Item*>& items, bool flush_between) {
        SDL_RenderFlush(renderer);
        SDL_FillRect(surface(), nullptr, 0);
        canvas->begin_frame(plat::View{0, 0, kSize, kSize}, kSize, kSize);
        for (const Item* i : items) {
            i->draw(*canvas);
            if (flush_between) SDL_RenderFlush(renderer);
        }
        canvas->end_frame();
        SDL_RenderFlush(renderer);
        return pixels();
    }
};

TEST(DrawOrder, TheLaterOfARendererDrawnAndADirectlyDrawnItemIsOnTop) {
    plat::art::register_art();
    const int background = plat::images().find("sprite33");  // large and opaque: no kept pixels
    const int piece = plat::images().find(plat::art::piece_image_name("object150"));
    ASSERT_NE(background, plat::kNoImage);
    ASSERT_NE(piece, plat::kNoImage);
    const Item by_renderer[] = {
        {"tinted label",
         [](SdlCanvas& c) {
             c.text(Font::font0, "HM", 48, 48, HAlign::Center, VAlign::Middle, plat::rgb(255, 60, 0), 1, 1.5, 1.5, 0);
         }},
        {"turned label",
         [](SdlCanvas& c) {
             c.text(Font::font0, "HM", 48, 48, HAlign::Center, VAlign::Middle, plat::kWhite, 1, 1.5, 1.5, 25);
         }},
        {"opaque background", [=](SdlCanvas& c) { c.image(background, 0, 0, 0, 1, 1, 0, plat::kWhite, 1, BlendMode::Normal); }},
        {"turned background",
         [=](SdlCanvas& c) { c.image(background, 0, 20, 15, 0.06, 0.06, 10, plat::kWhite, 1, BlendMode::Normal); }},
    };
    const Item directly[] = {
        {"translucent fill", [](SdlCanvas& c) { c.rect(10, 10, 86, 86, plat::rgb(0, 0, 255), 0.7); }},
        {"line", [](SdlCanvas& c) { c.line(0, 0, kSize, kSize, 30, plat::rgb(0, 255, 0), 1); }},
        {"scaled piece", [=](SdlCanvas& c) { c.image(piece, 0, 48, 48, 0.8, 0.8, 0, plat::kWhite, 1, BlendMode::Normal); }},
        {"tinted piece",
         [=](SdlCanvas& c) { c.image(piece, 0, 48, 48, 1, 1, 0, plat::rgb(255, 128, 255), 0.9, BlendMode::Normal); }},
        {"white label",
         [](SdlCanvas& c) { c.text(Font::font0, "HM", 48, 48, HAlign::Center, VAlign::Middle, plat::kWhite, 1, 1, 1, 0); }},
    };
    Window w;
    ASSERT_TRUE(w.canvas) << SDL_GetError();
    const std::vector<Uint8> black = w.draw({}, false);
    // Each item is drawn the way the table says: the renderer's only once flushed.
    auto check_way = [&](const Item& item, bool queued) {
        SDL_RenderFlush(w.renderer);
        SDL_FillRect(w.surface(), nullptr, 0);
        w.canvas->begin_frame(plat::View{0, 0, kSize, kSize}, kSize, kSize);
        item.draw(*w.canvas);
        EXPECT_EQ(w.pixels() == black, queued) << item.name;
        w.canvas->end_frame();
        SDL_RenderFlush(w.renderer);
        EXPECT_NE(w.pixels(), black) << item.name;
    };
    for (const Item& r : by_renderer) check_way(r, true);
    for (const Item& d : directly) check_way(d, false);

    for (const Item& r : by_renderer)
        for (const Item& d : directly) {
            SCOPED_TRACE(testing::Message() << r.name << " and " << d.name);
            const std::vector<Uint8> renderer_first = w.draw({&r, &d}, false), direct_first = w.draw({&d, &r}, false);
            EXPECT_EQ(renderer_first, w.draw({&r, &d}, true));
            EXPECT_EQ(direct_first, w.draw({&d, &r}, true));
            EXPECT_NE(renderer_first, direct_first);  // they do overlap
        }
}

}  // namespace
