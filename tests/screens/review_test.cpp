/*
 * Follows the review request from the first exit tap to the exit that ends the game. Opening it
 * sets pause and freezes the menu, whose instances then drop out of the world's counts until a
 * button closes the request. The dim behind it rises and falls by 0.05 a frame, so the tests step
 * frame by frame and compare its value with the number of frames run. The request's instance
 * outlives its closing, and otsivi records that it was shown.
 */
#include <string>
#include <vector>

#include "menus_fixture.h"
#include "screens/review.h"

namespace menus_test {
namespace {

using Strings = std::vector<std::string>;

// Gives -1 when there is no request, a value no test expects, so a missing instance shows up as a
// failed comparison and not a crash.
double dim(Launch& l) {
    plat::Instance* r = l.first(screens::kReviewKind);
    return r ? r->v<screens::ReviewVars>().backalpha() : -1;
}

std::vector<std::string> texts(const Launch& l) {
    std::vector<std::string> out;
    for (const plat::DrawCall* t : l.canvas.texts()) out.push_back(t->text);
    return out;
}

TEST(Review, FirstExitOpensItFreezingTheMenu) {
    Launch l;
    l.to_review();
    EXPECT_EQ(l.g().otsivi, 1);
    EXPECT_EQ(l.g().pause, 1);
    EXPECT_FALSE(l.world.ended());
    // Zero here means frozen, not destroyed: the play button is counted again once the request
    // closes.
    for (const char* frozen : {screens::kTitleKind, screens::kPlayButton, screens::kExitButton,
                               screens::kStoreButton, screens::kMenuMusicKind})
        EXPECT_EQ(l.count(frozen), 0) << frozen;
    plat::Instance* close = l.first(screens::kReviewCloseButton);
    plat::Instance* store = l.first(screens::kReviewStoreButton);
    ASSERT_TRUE(close && store);
    EXPECT_EQ(close->x, 120);
    EXPECT_EQ(close->y, 550);
    EXPECT_EQ(store->x, 360);
    EXPECT_EQ(store->y, 550);
    // The menu music started before goes on.
    EXPECT_TRUE(l.audio.playing(plat::Sound::sound4));
}

TEST(Review, DimRisesToItsFullAlphaWithTheTextInTheChosenLanguage) {
    struct Case {
        const char* button;
        const char* text;
    };
    for (const Case& c : {Case{screens::kEnglishButton, screens::kReviewTextEng},
                          Case{screens::kRussianButton, screens::kReviewTextRus}}) {
        SCOPED_TRACE(c.button);
        Launch l;
        l.to_review(c.button);  // opened in the release frame: one dim step so far
        for (int n = 2; n <= 10; ++n) {
            l.frames(1);
            // The second frame expects 0.10, the eighth 0.40, and the ninth and tenth still 0.40.
            // The comparison allows for rounding in the repeated steps.
            EXPECT_DOUBLE_EQ(dim(l), 0.05 * std::min(n, 8)) << n;
        }
        // An exact comparison: the dim must rest on 0.4 itself, not on a sum that lands near it.
        EXPECT_EQ(dim(l), 0.4);
        const plat::DrawCall* r = l.rect();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->color, plat::kBlack);
        EXPECT_DOUBLE_EQ(r->alpha, 0.4);
        EXPECT_EQ(r->x, 0);
        EXPECT_EQ(r->y2, 800);
        auto t = l.canvas.texts();
        // Exactly one text after many frames shows that the canvas holds the last frame's calls
        // and that a single language is drawn.
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, c.text);
        EXPECT_EQ(t[0]->font, plat::Font::font01);
        EXPECT_EQ(t[0]->x, 245);
        EXPECT_EQ(t[0]->y, 262);
        EXPECT_EQ(t[0]->halign, plat::HAlign::Center);
        EXPECT_EQ(t[0]->valign, plat::VAlign::Middle);
        EXPECT_EQ(t[0]->color, plat::kWhite);
        EXPECT_EQ(t[0]->xscale, 1);
    }
}

// Either button closes the request and returns to the menu; only "leave a review" opens the
// store page; the next exit ends the game.
TEST(Review, EitherButtonClosesAndTheNextExitEndsTheGame) {
    for (const char* button : {screens::kReviewCloseButton, screens::kReviewStoreButton}) {
        SCOPED_TRACE(button);
        Launch l;
        l.world.service<screens::StoreLink>().url = kStorePage;
        l.to_review();
        // Ten frames take the dim to its top of 0.4, so the falling values below have a known
        // start.
        l.frames(10);
        const int clicks = l.clicks();
        l.tap(button);
        // In the closing frame the buttons and the text are gone and the dim took a step down.
        EXPECT_EQ(l.g().pause, 0);
        EXPECT_EQ(l.count(screens::kReviewCloseButton) + l.count(screens::kReviewStoreButton), 0);
        EXPECT_TRUE(texts(l).empty());
        // One step down from the top, 0.4 - 0.05, taken in the same frame as the release.
        EXPECT_DOUBLE_EQ(dim(l), 0.35);
        EXPECT_EQ(l.clicks(), clicks + 1);
        EXPECT_EQ(l.count(screens::kPlayButton), 1);
        EXPECT_EQ(l.room(), "glavmenu");
        EXPECT_FALSE(l.world.ended());
        // Made a std::string so that the characters are compared and not the two pointers.
        const bool store = std::string(button) == screens::kReviewStoreButton;
        EXPECT_EQ(l.shell.log,
                  store ? Strings{std::string("open_url ") + kStorePage} : Strings{});

        // Six steps of 0.05 bring 0.35 down to 0.05; the next reaches 0, and the three after it
        // must not go below.
        l.frames(6);
        EXPECT_DOUBLE_EQ(dim(l), 0.05);
        l.frames(1);
        EXPECT_DOUBLE_EQ(dim(l), 0);
        l.frames(3);
        EXPECT_DOUBLE_EQ(dim(l), 0);
        // The request stays in the world after fading out; the count after the next exit shows
        // that no second one was made.
        EXPECT_EQ(l.count(screens::kReviewKind), 1);

        l.tap(screens::kExitButton);
        EXPECT_TRUE(l.world.ended());
        EXPECT_EQ(l.count(screens::kReviewKind), 1);
        EXPECT_EQ(l.clicks(), clicks + 2);
    }
}

// A release fires every button under it: no button of the review request may stand over one of
// the main menu's, whichever language laid the menu out.
TEST(Review, ItsButtonsStandClearOfTheMainMenuButtons) {
    for (const char* language : {screens::kEnglishButton, screens::kRussianButton}) {
        SCOPED_TRACE(language);
        Launch l;
        l.to_menu(language);
        // Returns copies of the boxes, so the menu's can still be compared after its instances are
        // frozen.
        auto boxes = [&](std::initializer_list<const char*> kinds) {
            std::vector<std::pair<std::string, plat::Rect>> out;
            for (const char* kind : kinds)
                for (plat::Instance* i : l.world.instances_of(l.kind(kind))) {
                    plat::Rect r;
                    if (l.world.bbox(*i, i->x, i->y, r)) out.emplace_back(kind, r);
                }
            return out;
        };
        // Measured before the exit tap, because the open request takes the menu's buttons out of
        // the world's counts.
        const auto menu = boxes({screens::kPlayButton, screens::kExitButton, screens::kStoreButton});
        // An instance without a box is skipped by the lambda, so the size check keeps a button
        // from silently escaping the comparison.
        ASSERT_EQ(menu.size(), 3u);
        l.tap(screens::kExitButton);
        const auto review = boxes({screens::kReviewCloseButton, screens::kReviewStoreButton});
        ASSERT_EQ(review.size(), 2u);
        // Two review buttons against three menu buttons: six pairs for each language.
        for (const auto& [rk, r] : review)
            for (const auto& [mk, m] : menu) EXPECT_FALSE(plat::overlaps(r, m)) << rk << " over " << mk;
    }
}

}  // namespace
}  // namespace menus_test
