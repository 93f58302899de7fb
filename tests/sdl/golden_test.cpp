// Golden images of the software renderer: the canvas's primitives and a frame of the test
// field. See golden.h for how to refresh them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "demo_field.h"
#include "golden.h"
#include "platform/art_table.h"
#include "platform/images.h"
#include "platform/sdl/headless.h"
#include "platform/world.h"

namespace {

using plat::BlendMode;
using plat::Font;
using plat::HAlign;
using plat::VAlign;

// Runs only after register_art() in this file; the id is looked up by name again on each draw.
int img(const char* name) { return plat::images().find(name); }

// Every kind of canvas call: images scaled, rotated, flipped, tinted, translucent and
// additive; lines of several widths and angles; rectangles; text in both languages with
// each alignment, several lines, scaled and rotated. `nudge` moves one image (to show that a
// change of drawing is caught).
void primitives(plat::sdl::Headless& h, double nudge = 0) {
    // Runs on each call, and the worker-thread test has already registered the art before it gets
    // here, so registering again must change nothing.
    plat::art::register_art();
    auto& c = h.canvas();
    h.clear();
    // The callers' surfaces are 240 x 240 too, so one view unit is one pixel and the coordinates
    // below can be read straight off the golden PNG.
    c.begin_frame(plat::View{0, 0, 240, 240}, h.width(), h.height());
    // An opaque coloured ground for the blending below. Over black, additive and normal drawing
    // give the same result (colour times alpha), so a mix-up of the two modes would not show.
    c.rect(0, 0, 240, 240, plat::rgb(40, 60, 70), 1);
    // White at 0.15 over the ground gives about (72, 89, 98): for red, 40 * 0.85 + 255 * 0.15.
    c.rect(10, 150, 230, 230, plat::rgb(255, 255, 255), 0.15);
    c.image(img("spr_object84"), 0, 40 + nudge, 40, 0.7, 0.7, 0, plat::kWhite, 1, BlendMode::Normal);
    // The same image as the one before with a negative x scale, which mirrors it.
    c.image(img("spr_object84"), 0, 110, 40, -0.7, 0.7, 0, plat::kWhite, 1, BlendMode::Normal);
    c.image(img("spr_object107"), 0, 180, 40, 0.7, 0.7, 30, plat::rgb(255, 120, 120), 0.6, BlendMode::Normal);
    // Flares at x 30, 44 and 58, turned 0, 20 and 40 degrees; they overlap, so their added light
    // piles up.
    for (int i = 0; i < 3; ++i)
        c.image(img("shape_flare"), 0, 30 + i * 14, 100, 0.8, 0.8, i * 20, plat::rgb(60, 120, 255), 0.8,
                BlendMode::Additive);
    c.image(img("sprite1781"), 0, 120, 100, 1.2, 1.2, -40, plat::kWhite, 0.7, BlendMode::Normal);
    c.image(img("spr_pt01"), 2, 190, 100, 1.5, 1.5, 0, plat::rgb(35, 219, 26), 1, BlendMode::Additive);
    c.image(img("shape_ring"), 0, 222, 100, 0.4, 0.4, 0, plat::kWhite, 1, BlendMode::Normal);
    c.image(img("spr_object411"), 0, 215, 190, 0.5, 0.5, 0, plat::kWhite, 1, BlendMode::Normal);
    c.image(img("sprite146"), 0, 110, 190, 1, 1, 0, plat::kWhite, 1, BlendMode::Normal);
    c.line(10, 135, 230, 135, 1, plat::kWhite, 1);
    c.line(10, 145, 230, 160, 4, plat::rgb(255, 205, 7), 1);
    c.line(20, 230, 120, 140, 8, plat::rgb(229, 0, 0), 0.8);
    c.line(130, 230, 230, 215, 8, plat::rgb(0, 219, 255), 1);
    // The '#' in these strings is the line break.
    c.text(Font::font01, "Лёд#|", 60, 175, HAlign::Center, VAlign::Middle, plat::kWhite, 1, 1, 1, 0);
    c.text(Font::font02, "Божья#-коровка", 12, 210, HAlign::Left, VAlign::Middle, plat::rgb(255, 240, 150), 1, 1, 1, 0);
    c.text(Font::font02, "Sea#urchin", 228, 178, HAlign::Right, VAlign::Top, plat::kWhite, 0.8, 1, 1, 0);
    c.text(Font::font0, "9", 175, 205, HAlign::Center, VAlign::Bottom, plat::kWhite, 1, 0.8, 0.8, 20);
    c.end_frame();
    // SDL may hold draws back in a queue, so the surface is read only after the flush.
    h.flush();
}

// On 57600 pixels the 0.3% limit of matches() lets at most 172 be off.
TEST(Golden, CanvasPrimitives) {
    plat::sdl::Headless h(240, 240);
    ASSERT_TRUE(h.ok());
    primitives(h);
    auto r = golden::check(h.surface(), "primitives");
    EXPECT_TRUE(golden::matches(r)) << r.differing << " of " << r.total << " pixels differ, mean " << r.mean_abs
                                    << (r.loaded ? "" : " (golden missing)");
}

TEST(Golden, TestFieldFrame) {
    plat::sdl::Headless h(240, 400);
    ASSERT_TRUE(h.ok());
    plat::World world;
    demo::build_demo_field(world);
    // The golden holds the twelfth frame; another count here may need a new PNG.
    for (int i = 0; i < 12; ++i) h.frame(world);
    auto r = golden::check(h.surface(), "field");
    EXPECT_TRUE(golden::matches(r)) << r.differing << " of " << r.total << " pixels differ, mean " << r.mean_abs
                                    << (r.loaded ? "" : " (golden missing)");
}

// Needs no PNG: the renders are compared with each other. The equal pair is held to tolerance 0,
// the moved one to the default tolerance that check() also uses, so a shift of 3 pixels in one
// image has to fail the same test a golden would.
TEST(Golden, RenderingTwiceGivesTheSamePixelsAndAMovedImageIsCaught) {
    plat::sdl::Headless a(240, 240), b(240, 240), moved(240, 240);
    primitives(a);
    primitives(b);
    primitives(moved, 3);
    auto same = golden::compare(a.surface(), b.surface(), 0);
    EXPECT_EQ(same.differing, 0);
    auto changed = golden::compare(a.surface(), moved.surface());
    EXPECT_FALSE(golden::matches(changed)) << changed.differing << " pixels differ";
}

TEST(Golden, ImagesPaintedOnWorkerThreadsLookTheSame) {
    plat::art::register_art();
    plat::sdl::Headless plain(240, 240), threaded(240, 240);
    // Comes before any drawing on this canvas, while the other canvas goes without it; the two
    // results must then agree bit for bit.
    threaded.canvas().prepaint(4);
    primitives(plain);
    primitives(threaded);
    EXPECT_EQ(golden::compare(plain.surface(), threaded.surface(), 0).differing, 0);
}

// View and output are both 60 x 100, so a point lands at (x - 1000 + 70, y - 2000) on the surface.
TEST(Canvas, MapsTheViewOntoTheOutputRectangleOnly) {
    // A 200 x 100 surface showing a 60 x 100 view in the middle (bars of 70 at each side).
    plat::sdl::Headless h(200, 100);
    auto& c = h.canvas();
    h.clear();
    c.set_output(SDL_FRect{70, 0, 60, 100});
    c.begin_frame(plat::View{1000, 2000, 60, 100}, 60, 100);
    c.rect(990, 1990, 1100, 2200, plat::rgb(255, 0, 0), 1);       // larger than the view: clipped
    c.rect(1000, 2000, 1010, 2010, plat::rgb(0, 255, 0), 1);      // the view's top-left corner
    c.end_frame();
    h.flush();
    // Gives 0xRRGGBB whatever the channel order of the 32-bit surface. The pitch counts bytes,
    // hence the step by rows as Uint8 before indexing whole pixels.
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<Uint32*>(static_cast<Uint8*>(h.surface()->pixels) + y * h.surface()->pitch)[x],
                   h.surface()->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(at(10, 50), 0x000000);   // left bar
    EXPECT_EQ(at(190, 50), 0x000000);  // right bar
    EXPECT_EQ(at(100, 50), 0xff0000);
    // View point (1002, 2002), inside the green 10 x 10 corner; the next one is (1012, 2012), just
    // past it, where the red shows again.
    EXPECT_EQ(at(72, 2), 0x00ff00);
    EXPECT_EQ(at(82, 12), 0xff0000);
}

TEST(Canvas, RandomDrawsStayInsideTheOutputRectangle) {
    // Scaled, flipped, rotated, tinted, translucent and additive images, lines, texts and
    // rectangles thrown anywhere: nothing lands in the bars beside the output rectangle.
    plat::art::register_art();
    plat::sdl::Headless h(300, 200);
    auto& c = h.canvas();
    h.clear();
    c.set_output(SDL_FRect{50, 20, 200, 160});
    // Two pixels to a view unit: (0, 0) lands on pixel (50, 20) and (100, 80) on (250, 180).
    c.begin_frame(plat::View{0, 0, 100, 80}, 200, 160);
    const char* names[] = {"spr_object84", "shape_star", "shape_flare", "sprite1781", "spr_pt01", "sprite122",
                           "spr_object12", "sprite146", "shape_smoke", "sprite153"};
    // The fixed seed repeats the same draws on every run of one build. Another compiler or
    // standard library may throw others, since the distribution's algorithm and the order of the
    // range() calls within one argument list are left open; the checks below must hold for any
    // sequence.
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(0, 1);
    auto range = [&](double a, double b) { return a + (b - a) * u(rng); };
    for (int i = 0; i < 3000; ++i) {
        // Out of every ten draws, seven are images, then one line, one text and one rectangle.
        int kind = i % 10;
        // Reaches 60 units past the view on every side, which is 120 pixels and so beyond the
        // surface itself.
        double x = range(-60, 160), y = range(-60, 140);
        if (kind < 7) {
            // Each axis is mirrored on its own in about a fifth of the images.
            double sx = range(0.05, 3) * (u(rng) < 0.2 ? -1 : 1), sy = range(0.05, 3) * (u(rng) < 0.2 ? -1 : 1);
            // Half stay unturned, the rest turn up to two full circles either way.
            double angle = u(rng) < 0.5 ? 0 : range(-720, 720);
            c.image(img(names[i % 10]), i % 4, x, y, sx, sy, angle, plat::rgb(i % 256, 255 - i % 256, 128), range(0, 1),
                    u(rng) < 0.5 ? BlendMode::Additive : BlendMode::Normal);
        } else if (kind == 7) {
            c.line(x, y, range(-60, 160), range(-60, 140), range(0.2, 12), plat::rgb(200, 100, 50), range(0.2, 1));
        } else if (kind == 8) {
            c.text(i % 2 ? Font::font01 : Font::font0, "Лёд#|", x, y, HAlign::Left, VAlign::Top, plat::kWhite, 1,
                   range(0.2, 3), range(0.2, 3), u(rng) < 0.5 ? 0 : range(0, 360));
        } else {
            c.rect(x, y, x + range(0, 80), y + range(0, 80), plat::rgb(0, 200, 0), range(0.1, 1));
        }
    }
    c.end_frame();
    h.flush();
    SDL_Surface* s = h.surface();
    long inside_lit = 0, outside_lit = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Masks off the alpha byte, so a pixel counts as lit only by its colour.
            Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xffffff;
            // Half-open bounds from the output rectangle: 50 + 200 and 20 + 160 are already
            // outside.
            bool inside = x >= 50 && x < 250 && y >= 20 && y < 180;
            (inside ? inside_lit : outside_lit) += p != 0;
        }
    EXPECT_EQ(outside_lit, 0);
    // Without this, a canvas that drew nothing would pass the check above; over 16000 of the 32000
    // output pixels must be lit.
    EXPECT_GT(inside_lit, 200 * 160 / 2);  // and plenty was drawn
}

}  // namespace
