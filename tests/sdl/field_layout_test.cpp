// The field as a new player meets it, entered from the main menu's Play button with a mouse or
// a finger: what the first view shows and where the texts over the field stand, measured with
// the game's own fonts.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/random.h"
#include "platform/sdl/drawing/text.h"
#include "platform/world.h"
#include "screens/field_ui.h"
#include "screens/game.h"
#include "screens/menus.h"
#include "screens/tutorial.h"
#include "support/fixture.h"
#include "support/game_fixture.h"

namespace {

using plat::Rect;

std::string show(const Rect& r) {
    return "(" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) + ", " +
           std::to_string(r.y2) + ")";
}

// The whole game from its first room, played through the display with one pointer: the mouse
// (0) or a finger (1 and up). English is chosen on the language screen.
struct Player : testing_support::Harness {
    testing_support::SaveDir saves;
    int pointer;

    explicit Player(int pointer_id) : pointer(pointer_id) {
        screens::build_game(world);
        world.service<plat::Random>().seed(1);
        world.start();
        world.frame();
        tap(screens::kEnglishButton);
    }

    plat::Instance* first(const char* kind) { return world.first(world.kind(kind)); }

    // A press in one frame, the release at the same display point in the next.
    void tap_at(double sx, double sy) {
        world.push_input({plat::PointerEvent::Type::Down, pointer, sx, sy, 0});
        world.frame();
        world.push_input({plat::PointerEvent::Type::Up, pointer, sx, sy, 0});
        world.frame();
    }
    void tap(const char* kind) {
        plat::Instance* i = first(kind);
        ASSERT_NE(i, nullptr) << kind;
        tap_at(display_x(i->x), display_y(i->y));
    }
    double display_x(double x) const { return (x - world.view().x) * world.display_w() / world.view().w; }
    double display_y(double y) const { return (y - world.view().y) * world.display_h() / world.view().h; }

    // Boxes in view pixels (the view is 480 x 800 on a 480 x 800 display until a zoom).
    Rect in_view(Rect r) const {
        const plat::View& v = world.view();
        return {r.x1 - v.x, r.y1 - v.y, r.x2 - v.x, r.y2 - v.y};
    }
    std::vector<Rect> boxes(const char* kind) {
        std::vector<Rect> out;
        for (plat::Instance* i : world.instances_of(world.kind(kind))) {
            Rect r;
            if (world.bbox(*i, i->x, i->y, r)) out.push_back(in_view(r));
        }
        return out;
    }
    // The field's buttons, the tutorial's included.
    std::vector<Rect> field_buttons() {
        std::vector<Rect> out;
        for (const char* kind : {screens::kPauseButtonKind, screens::kFieldExitKind, screens::kSoundOnKind,
                                 screens::kSoundOffKind, screens::kAlignKind, screens::kTutorialButtonKind})
            for (const Rect& r : boxes(kind)) out.push_back(r);
        return out;
    }
    // The last frame's text calls in one font.
    std::vector<plat::DrawCall> texts(plat::Font font) const {
        std::vector<plat::DrawCall> out;
        for (const plat::DrawCall* c : canvas.texts())
            if (c->font == font) out.push_back(*c);
        return out;
    }
};

// Text blocks measured as the window renders them (outline and line spacing included).
struct Measure {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    plat::sdl::TextCache cache{renderer};
    ~Measure() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The box of `text` drawn centred on the call's point at the call's scale, in view pixels.
    Rect box(const plat::DrawCall& at, const std::string& text, const plat::View& v) {
        SDL_Surface* b = cache.render(at.font, text, 1.0, plat::HAlign::Center);
        EXPECT_NE(b, nullptr) << text;
        if (!b) return {};
        const double hw = b->w * at.xscale / 2, hh = b->h * at.yscale / 2;
        SDL_FreeSurface(b);
        return {at.x - v.x - hw, at.y - v.y - hh, at.x - v.x + hw, at.y - v.y + hh};
    }
};

Rect unite(const Rect& a, const Rect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Every page of the tutorial in both languages, at the place of the page the field shows.
Rect tutorial_pages_box(Player& p, Measure& m) {
    std::vector<plat::DrawCall> page = p.texts(plat::Font::font021);
    EXPECT_EQ(page.size(), 1u) << "the tutorial's page is not drawn";
    if (page.empty()) return {};
    Rect all = m.box(page[0], std::string(screens::tutorial_page(1, false)), p.world.view());
    for (int n = 1; n <= screens::kTutorialPages; ++n)
        for (bool russian : {false, true})
            all = unite(all, m.box(page[0], std::string(screens::tutorial_page(n, russian)), p.world.view()));
    return all;
}

bool inside_view(const Rect& r) { return r.x1 >= 0 && r.y1 >= 0 && r.x2 <= 480 && r.y2 <= 800; }

TEST(FieldFirstView, TheFolderAndItsToggleShowWholeClearOfTheButtonsAndTheTutorial) {
    Measure measure;
    for (int pointer : {0, 1}) {
        // Anywhere on Play: its middle and its four corners.
        for (auto [fx, fy] : {std::pair{0.5, 0.5}, {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
            Player p(pointer);
            plat::Instance* play = p.first(screens::kPlayButton);
            ASSERT_NE(play, nullptr);
            Rect b;
            ASSERT_TRUE(p.world.bbox(*play, play->x, play->y, b));
            const double sx = std::clamp(b.x1 + fx * (b.x2 - b.x1), b.x1 + 1, b.x2 - 1);
            const double sy = std::clamp(b.y1 + fy * (b.y2 - b.y1), b.y1 + 1, b.y2 - 1);
            for (int entry = 1; entry <= 2; ++entry) {
                SCOPED_TRACE("pointer " + std::to_string(pointer) + ", Play at (" + std::to_string(sx) + ", " +
                             std::to_string(sy) + "), entry " + std::to_string(entry));
                if (entry > 1) p.tap(screens::kFieldExitKind);
                ASSERT_EQ(p.world.room_def().name, screens::kMenuRoom);
                p.tap_at(sx, sy);
                p.world.frame();
                ASSERT_EQ(p.world.room_def().name, screens::kFieldRoom);

                const Rect page = tutorial_pages_box(p, measure);
                const std::vector<Rect> buttons = p.field_buttons();
                ASSERT_EQ(buttons.size(), 5u);
                for (const char* kind : {"object12", "object152"}) {
                    std::vector<Rect> shown = p.boxes(kind);
                    ASSERT_EQ(shown.size(), 1u) << kind;
                    const Rect& r = shown[0];
                    EXPECT_TRUE(inside_view(r)) << kind << " at " << show(r);
                    EXPECT_FALSE(plat::overlaps(r, page)) << kind << " at " << show(r) << ", page " << show(page);
                    for (const Rect& button : buttons)
                        EXPECT_FALSE(plat::overlaps(r, button)) << kind << " at " << show(r) << ", button "
                                                                << show(button);
                }
            }
        }
    }
}

// The info line of a held piece, for every element in either language, clears the tutorial's
// page (any page, either language) and the field's buttons, and stays inside the view.
TEST(FieldTexts, TheInfoLineOfAHeldPieceClearsTheTutorialPageAndTheButtons) {
    Measure measure;
    Player p(0);
    p.tap(screens::kPlayButton);
    for (int i = 0; i < 20; ++i) p.world.frame();  // the toggle's cooldown
    p.tap("object152");  // lays out the primary substances
    p.world.frame();
    plat::Instance* water = p.first("object2");
    ASSERT_NE(water, nullptr);
    p.world.push_input({plat::PointerEvent::Type::Down, 0, p.display_x(water->x), p.display_y(water->y), 0});
    p.world.frame();

    const pieces::Element* held = pieces::element_by_object("object2");
    ASSERT_NE(held, nullptr);
    std::vector<plat::DrawCall> line;
    for (const plat::DrawCall& c : p.texts(plat::Font::font01))
        if (c.text == held->info_en) line.push_back(c);
    ASSERT_EQ(line.size(), 1u) << "the held piece's info line is not drawn";
    const Rect page = tutorial_pages_box(p, measure);
    const std::vector<Rect> buttons = p.field_buttons();
    ASSERT_EQ(buttons.size(), 5u);

    for (const pieces::Element& e : pieces::elements())
        for (const char* info : {e.info_ru, e.info_en}) {
            const Rect r = measure.box(line[0], info, p.world.view());
            EXPECT_TRUE(inside_view(r)) << info << " at " << show(r);
            EXPECT_FALSE(plat::overlaps(r, page)) << info << " at " << show(r) << ", page " << show(page);
            for (const Rect& button : buttons)
                EXPECT_FALSE(plat::overlaps(r, button)) << info << " at " << show(r) << ", button " << show(button);
        }
}

}  // namespace
