/*
 * Checks what the field draws around its play: the score and level texts, the background chosen by
 * score, and the tutorial's pages. A Field is stepped by frames and taps, and the draw calls of
 * the latest frame are read back. Texts are placed and scaled by the view, while the background
 * covers the whole room. The tutorial depends on the money as well as on its button, so a change
 * of money can end it.
 */
#include <string>
#include <vector>

#include "field_ui_fixture.h"

namespace field_ui_test {
namespace {

using Strings = std::vector<std::string>;

TEST(ScoreDisplay, ScoreOutOfAllAndLevelWithShadowsKeepTheirScreenSize) {
    Field f;
    f.frames(1);
    struct Text {
        const char* text;
        plat::Color color;
        plat::HAlign halign;
        double fx, fy;
    };
    const plat::Color shadow = plat::rgb(5, 40, 20);
    // In draw order, shadows before the white texts they lie under. A shadow sits 0.004 of the
    // view's height lower, 3.2 units in a view 800 high.
    const Text expect[] = {
        {"/131", shadow, plat::HAlign::Left, 0.49, 0.054},
        {"9", shadow, plat::HAlign::Center, 0.44, 0.054},
        {"1", shadow, plat::HAlign::Center, 0.085, 0.049},
        {"/131", plat::kWhite, plat::HAlign::Left, 0.49, 0.05},
        {"9", plat::kWhite, plat::HAlign::Center, 0.44, 0.05},
        {"1", plat::kWhite, plat::HAlign::Center, 0.085, 0.045},
    };
    // The second view is moved and twice as large: the scale is 960 / 480 = 2, and the white
    // "/131" must stand at x = 300 + 0.49 * 960 = 770.4, y = 700 + 0.05 * 1600 = 780.
    for (const plat::View view : {plat::View{0, 0, 480, 800}, plat::View{300, 700, 960, 1600}}) {
        f.world.view() = view;
        f.frames(1);
        auto texts = f.canvas.texts();
        ASSERT_EQ(texts.size(), 7u);  // and the tutorial's first page
        const double scale = view.w / 480;
        for (size_t n = 0; n < 6; ++n) {
            const plat::DrawCall& c = *texts[n];
            EXPECT_EQ(c.text, expect[n].text) << n;
            EXPECT_EQ(c.font, plat::Font::font011) << n;
            EXPECT_EQ(c.color, expect[n].color) << n;
            EXPECT_EQ(c.halign, expect[n].halign) << n;
            EXPECT_EQ(c.valign, plat::VAlign::Middle) << n;
            EXPECT_DOUBLE_EQ(c.alpha, 1) << n;
            EXPECT_DOUBLE_EQ(c.x, view.x + expect[n].fx * view.w) << n;
            EXPECT_DOUBLE_EQ(c.y, view.y + expect[n].fy * view.h) << n;
            EXPECT_DOUBLE_EQ(c.xscale, scale) << n;
            EXPECT_DOUBLE_EQ(c.yscale, scale) << n;
        }
    }
}

TEST(Background, ImageFollowsTheScoreBands) {
    // Scores on both sides of each band's edge are listed, to catch a limit that is off by one: 15
    // still gives sprite33, 16 already sprite134.
    const std::pair<int, const char*> bands[] = {
        {9, "sprite33"},    {15, "sprite33"},   {16, "sprite134"},  {25, "sprite134"},
        {26, "sprite187"},  {37, "sprite187"},  {38, "sprite186"},  {49, "sprite186"},
        {50, "sprite189"},  {61, "sprite189"},  {62, "sprite188"},  {73, "sprite188"},
        {74, "sprite190"},  {85, "sprite190"},  {86, "sprite191"},  {99, "sprite191"},
        {100, "sprite135"}, {129, "sprite135"}, {130, "sprite192"}, {131, "sprite192"},
    };
    for (const auto& [score, image] : bands) EXPECT_EQ(screens::background_image(score), image) << score;
}

TEST(Background, DrawnUnderEverythingOverTheWholeRoomFromTheScore) {
    Field f;
    f.frames(1);
    EXPECT_TRUE(f.image_drawn("sprite33"));
    f.world.destroy_all(f.world.kind(state::kKeeperKind));  // no level-up notice over it
    f.g().money = f.g().score = 131;
    f.frames(1);
    auto images = f.canvas.of_type(plat::DrawCall::Type::Image);
    ASSERT_FALSE(images.empty());
    const plat::DrawCall& bg = *images.front();
    EXPECT_EQ(bg.image, plat::images().find("sprite192"));
    EXPECT_DOUBLE_EQ(bg.x, 0);
    EXPECT_DOUBLE_EQ(bg.y, 0);
    EXPECT_DOUBLE_EQ(bg.xscale, 2);  // 2000-pixel room, 1000-pixel image
    EXPECT_DOUBLE_EQ(bg.yscale, 2);
}

// --- Tutorial --------------------------------------------------------------------------------

std::string page_shown(Field& f) {
    // The font tells the tutorial's text from the score texts. With both languages set this gives
    // the page drawn first; an empty string means no page.
    for (const plat::DrawCall* c : f.canvas.texts())
        if (c->font == plat::Font::font021) return c->text;
    return "";
}

TEST(Tutorial, FivePagesOneARelease) {
    Field f;
    f.frames(1);
    for (int page = 1; page <= 5; ++page) {
        // The tap that ends each round also runs the frame that draws the next page, so no further
        // frame is needed before this check.
        EXPECT_EQ(page_shown(f), screens::tutorial_page(page, false)) << page;
        f.tap_at(200, 300);  // a release elsewhere turns nothing
        EXPECT_EQ(page_shown(f), screens::tutorial_page(page, false)) << page;
        f.tap(screens::kTutorialButtonKind);
    }
    // The fifth release ended it before that frame was drawn.
    EXPECT_EQ(page_shown(f), "");
    EXPECT_EQ(f.count(screens::kTutorialTextKind), 0);
    EXPECT_EQ(f.count(screens::kTutorialButtonKind), 0);
    EXPECT_FALSE(f.image_drawn("spr_object176"));
}

TEST(Tutorial, PagePlaceAndLanguages) {
    Field f;
    // Set beside eng, which the fixture already turns on, so two pages are drawn at the same
    // place, Russian first.
    f.g().rus = 1;
    f.world.view() = plat::View{100, 100, 960, 1600};
    f.frames(1);
    Strings pages;
    for (const plat::DrawCall* c : f.canvas.texts()) {
        if (c->font != plat::Font::font021) continue;
        pages.push_back(c->text);
        // The place works out to 100 + 480 = 580 across and 100 + 960 = 1060 down, at 960 / 480 =
        // 2 times the size.
        EXPECT_DOUBLE_EQ(c->x, 100 + 0.5 * 960);
        EXPECT_DOUBLE_EQ(c->y, 100 + 0.6 * 1600);
        EXPECT_DOUBLE_EQ(c->xscale, 2);
        EXPECT_DOUBLE_EQ(c->yscale, 2);
    }
    EXPECT_EQ(pages, (Strings{"Добро пожаловать в Tamurix про животных,#дорогой друг!#[Далее] ",
                              "Welcome to Tamurix: animals, dear friend!#[OK]"}));
}

TEST(Tutorial, FirstDiscoveryEndsItInTheSameFrame) {
    Field f;
    f.frames(1);
    f.tap(screens::kTutorialButtonKind);
    f.tap(screens::kTutorialButtonKind);
    ASSERT_EQ(page_shown(f), screens::tutorial_page(3, false));
    // Ten money is the bound: the open page goes without a tap on its button.
    f.g().money = 10;
    f.frames(1);
    EXPECT_EQ(page_shown(f), "");
    EXPECT_EQ(f.count(screens::kTutorialTextKind), 0);
    EXPECT_EQ(f.count(screens::kTutorialButtonKind), 0);
}

TEST(Tutorial, NoPageForSavedMoneyOfTenAndPageOneOnEveryEntryBelow) {
    Field rich(1, 10);
    rich.frames(1);
    EXPECT_EQ(page_shown(rich), "");
    EXPECT_EQ(rich.count(screens::kTutorialTextKind), 0);
    EXPECT_EQ(rich.count(screens::kTutorialButtonKind), 0);

    Field f;
    f.frames(1);
    f.tap(screens::kTutorialButtonKind);
    f.tap(screens::kTutorialButtonKind);
    f.tap(screens::kTutorialButtonKind);
    ASSERT_EQ(page_shown(f), screens::tutorial_page(4, false));
    // Page 4 is open when the field is left; the page number is not carried over, so the next
    // entry starts at 1.
    f.world.goto_room(screens::kMainMenuRoom);
    f.frames(1);
    f.world.goto_room("field");
    f.frames(2);
    EXPECT_EQ(page_shown(f), screens::tutorial_page(1, false));
}

}  // namespace
}  // namespace field_ui_test
