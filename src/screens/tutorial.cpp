/*
 * Shows the tutorial pages from one counter that two kinds share through the world's Tutorial
 * service. The text instance zeroes it at creation, the button's creation raises it to 1, and each
 * release on the button adds 1. In Step both remove themselves once the counter passes the last
 * page; in DrawEnd both do so once money reaches the discovery mark, and otherwise draw the page
 * and the button.
 */
#include "screens/tutorial.h"

#include <array>
#include <memory>
#include <string>

#include "board/anchor.h"
#include "state/globals.h"

namespace screens {

namespace {

using plat::Ev;
using plat::Instance;
using plat::World;

struct Page {
    const char* rus;
    const char* eng;
};

// Fewer rows than kTutorialPages would still compile, leaving null pointers from which
// tutorial_page would build a string_view, which is undefined.
constexpr std::array<Page, kTutorialPages> kPages{{
    {"Добро пожаловать в Tamurix про животных,#дорогой друг!#[Далее] ",
     "Welcome to Tamurix: animals, dear friend!#[OK]"},
    {"Ты можешь управлять папкой с элементами.#Для этого нажми на + или -#[Далее]",
     "You can manage the folder with the items.#To do this, click on + or -#[OK]"},
    {"Смешивай элементы, перетаскивая их друг на друга!#Используй кнопки подсказки и "
     "выравнивания!#[Далее]",
     "Mix elements by dragging them to each other!#Use the hint and alignment buttons!#[OK]"},
    {"Ты можешь масштабировать экран щипком#и передвигать его пальцем!#[Далее]",
     "You can scale the screen with a pinch#and move it with your finger!#[OK]"},
    {"Открой все виды животных. Удачной игры!#[Далее]",
     "Unlock all kinds of animals. Good game!#[OK]"},
}};

// The page text's place, as fractions of the view from its top-left corner.
constexpr double kPageX = 0.5, kPageY = 0.6;

int& description(World& w) { return w.service<Tutorial>().description; }

// Page 5 still shows at 5; the fifth release makes the counter 6, and 6 > 5 ends it.
bool tutorial_over(World& w) { return description(w) > kTutorialPages; }
bool has_discovered(World& w) { return state::G(w).money >= kTutorialMoney; }

void text_create(World& w, Instance& self) {
    description(w) = 0;
    self.depth = kTutorialTextDepth;
    auto& v = self.v<TutorialVars>();
    // A view without a size gives 1 here, which avoids a division by zero.
    v.txpart = w.view().w > 0 ? 1 / w.view().w : 1;
    v.typart = w.view().h > 0 ? 1 / w.view().h : 1;
}

void text_draw_end(World& w, Instance& self) {
    if (has_discovered(w)) {
        w.destroy(self);
        return;
    }
    const int page = description(w);
    // The counter is 0 until the button exists and 6 after the last release; neither value draws
    // text or clears the input.
    if (page < 1 || page > kTutorialPages) return;
    // The page takes the frame's pointer edges, which nothing reads after it.
    w.clear_input();
    const auto& v = self.v<TutorialVars>();
    const plat::View& view = w.view();
    const double x = view.x + kPageX * view.w, y = view.y + kPageY * view.h;
    // The scale is the current view over the view at creation: created 480 wide and now 960, xs is
    // 2, so the text keeps its share of the screen.
    const double xs = view.w * v.txpart, ys = view.h * v.typart;
    const state::Globals& g = state::G(w);
    w.set_color(plat::kWhite);
    w.set_alpha(1);
    w.set_halign(plat::HAlign::Center);
    w.set_valign(plat::VAlign::Middle);
    if (g.rus == 1) w.draw_text(plat::Font::font021, tutorial_page(page, true), x, y, xs, ys);
    if (g.eng == 1) w.draw_text(plat::Font::font021, tutorial_page(page, false), x, y, xs, ys);
}

void button_draw_end(World& w, Instance& self) {
    if (has_discovered(w))
        w.destroy(self);
    else
        w.draw_self(self);
}

void end_when_over(World& w, Instance& self) {
    if (tutorial_over(w)) w.destroy(self);
}

}  // namespace

// The result points at string literals, so it stays valid for the whole run.
std::string_view tutorial_page(int page, bool russian) {
    if (page < 1 || page > kTutorialPages) return {};
    const Page& p = kPages[static_cast<size_t>(page - 1)];
    return russian ? p.rus : p.eng;
}

void register_tutorial_kinds(World& w) {
    plat::KindId text = w.define({.name = kTutorialTextKind,
                                  .depth = kTutorialTextDepth,
                                  .mask = plat::kNoMask,
                                  .visible = false,
                                  .make_vars = [] { return std::make_unique<TutorialVars>(); }});
    w.on(text, Ev::Create, text_create);
    w.on(text, Ev::Step, end_when_over);
    w.on(text, Ev::DrawEnd, text_draw_end);

    // Its creation opens the first page, each release on it turns one.
    plat::KindId button = board::define_anchored(
        w,
        {.name = kTutorialButtonKind,
         .depth = kTutorialButtonDepth,
         .image = std::string("spr_") + kTutorialButtonKind,
         .visible = false},
        [](World& w, Instance&) { description(w) += 1; });
    w.on(button, Ev::Step, end_when_over);
    w.on(button, Ev::ReleaseOn, [](World& w, Instance&) { description(w) += 1; });
    // The kind is defined with visible false; this handler is what draws the button.
    w.on(button, Ev::DrawEnd, button_draw_end);
}

}  // namespace screens
