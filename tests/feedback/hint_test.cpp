/*
 * Checks which hint pictures are drawn, where, and for which element flags. The tests create one
 * hint instance, set flags, run a frame and read the images recorded for that last frame, so the
 * flags must be set before the frame runs. An entry takes four draws, in the order panel, left,
 * middle, result. Entries that hold are drawn over one another in list order, so the last four
 * draws are the visible ones, and shown_hint gives the same entry by its number counted from 1.
 */
#include "feedback_fixture.h"
#include "platform/images.h"

namespace feedback_test {
namespace {

using HintTest = FeedbackTest;

int image(const char* name) { return plat::images().find(name); }

// The last three images of the last frame: the hint on top.
std::vector<int> top_images(const std::vector<const plat::DrawCall*>& calls) {
    std::vector<int> out;
    // The size is unsigned, so with two calls the subtraction 2 - 3 would wrap to a huge start;
    // short lists are taken from 0 instead.
    for (size_t i = calls.size() >= 3 ? calls.size() - 3 : 0; i < calls.size(); ++i)
        out.push_back(calls[i]->image);
    return out;
}

TEST_F(HintTest, NewGameDrawsEveryEntryThatHoldsInListOrderWithTheGoatOnTop) {
    start();
    w.create(feedback::kHintKind, 0, 0);
    fx.frames(1);
    const auto calls = images();
    // Entries 1, 5, 7, 9, 11 and 15 hold: panel, left, middle, result for each.
    const std::vector<std::vector<const char*>> want = {
        {"sprite8", "sprite3", "sprite179"},  {"sprite70", "sprite0", "sprite76"},
        {"sprite1", "sprite18", "sprite84"},  {"sprite7", "sprite18", "sprite158"},
        {"sprite16", "sprite70", "sprite79"}, {"sprite1", "sprite7", "sprite86"},
    };
    // Six entries of four draws make 24 images; the assertion also guards the indexing below.
    ASSERT_EQ(calls.size(), want.size() * 4);
    // Places as fractions of the 480 by 800 view: the panel's centre is at 240, 620, the left
    // image at 72, 576 and the result at 408, 576.
    const double fx4[] = {0.5, 0.15, 0.5, 0.85}, fy4[] = {0.775, 0.72, 0.72, 0.72};
    for (size_t e = 0; e < want.size(); ++e) {
        const char* names[] = {"sprite153", want[e][0], want[e][1], want[e][2]};
        for (size_t j = 0; j < 4; ++j) {
            const plat::DrawCall& c = *calls[e * 4 + j];
            EXPECT_EQ(c.image, image(names[j])) << e << " " << j;
            EXPECT_DOUBLE_EQ(c.x, fx4[j] * 480);
            EXPECT_DOUBLE_EQ(c.y, fy4[j] * 800);
            EXPECT_EQ(c.alpha, 1);
            EXPECT_EQ(c.angle, 0);
            EXPECT_EQ(c.color, plat::kWhite);
        }
    }
    EXPECT_EQ(feedback::shown_hint(w), 15);
}

// Flag sets over the new game's: which entry lies on top, and its images.
TEST_F(HintTest, TheLastEntryWithKnownIngredientsAndAnUnmadeResultLiesOnTop) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> flags;
        int top;
        std::vector<const char*> images;
    };
    // The rows build on each other: making the goat drops entry 15 and uncovers 11, making the
    // snake uncovers 9, knowing karas brings up 12, and making murena from it drops 12 again.
    const Case cases[] = {
        {"new game", {}, 15, {"sprite1", "sprite7", "sprite86"}},
        {"goat made, announcement running", {{"kozel", 1}}, 11, {"sprite16", "sprite70", "sprite79"}},
        {"goat and snake committed", {{"kozel", 2}, {"zmeya", 2}}, 9, {"sprite7", "sprite18", "sprite158"}},
        {"an ingredient at 1 counts as known",
         {{"kozel", 2}, {"zmeya", 2}, {"karas", 1}}, 12, {"sprite76", "sprite79", "sprite64"}},
        {"a result at 1 is made",
         {{"kozel", 2}, {"zmeya", 2}, {"karas", 1}, {"murena", 1}}, 9, {"sprite7", "sprite18", "sprite158"}},
        // Entry 7 tests hooves and horse only; Earth has no flag.
        {"only the horse's entry after the first entries",
         {{"korova", 1}, {"bik", 1}, {"zmeya", 1}, {"kozel", 1}, {"ovtsa", 1}}, 7,
         {"sprite1", "sprite18", "sprite84"}},
    };
    start();
    w.create(feedback::kHintKind, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the flags first, so that none set by an earlier case carries over into this one.
        state::set_game_start_values(g(), w.view());
        for (auto [key, value] : c.flags) flag(key) = value;
        fx.frames(1);
        EXPECT_EQ(feedback::shown_hint(w), c.top);
        std::vector<int> want;
        for (const char* n : c.images) want.push_back(image(n));
        EXPECT_EQ(top_images(images()), want);
    }
}

TEST_F(HintTest, NothingIsDrawnOnceEveryAnimalIsMade) {
    start();
    w.create(feedback::kHintKind, 0, 0);
    for (const feedback::AnnouncementRow& r : feedback::announcement_rows()) flag(r.key) = 2;
    fx.frames(1);
    EXPECT_TRUE(images().empty());
    // 0 means that no entry holds; the instance itself stays and merely draws nothing.
    EXPECT_EQ(feedback::shown_hint(w), 0);
    EXPECT_EQ(count(feedback::kHintKind), 1);
}

// The scales follow the view's width and height each on its own; the places follow the view.
TEST_F(HintTest, PanelAndImagesKeepTheirPlaceAndSizeOnTheScreen) {
    start();
    w.create(feedback::kHintKind, 0, 0);
    // Twice the usual width but the usual height, so a scale shared by both axes would show up.
    // The panel belongs at 300 + 480 = 780 and 500 + 620 = 1120.
    w.view() = plat::View{300, 500, 960, 800};
    fx.frames(1);
    const auto calls = images();
    ASSERT_FALSE(calls.empty());
    // The fourth call from the end is the panel of the topmost entry.
    const plat::DrawCall& panel = *calls[calls.size() - 4];
    const plat::DrawCall& result = *calls.back();
    EXPECT_DOUBLE_EQ(panel.x, 300 + 0.5 * 960);
    EXPECT_DOUBLE_EQ(panel.y, 500 + 0.775 * 800);
    EXPECT_DOUBLE_EQ(result.x, 300 + 0.85 * 960);
    EXPECT_DOUBLE_EQ(result.y, 500 + 0.72 * 800);
    for (const plat::DrawCall* c : calls) {
        EXPECT_DOUBLE_EQ(c->xscale, 2);
        EXPECT_DOUBLE_EQ(c->yscale, 1);
    }
}

// Deactivated with everything else while an overlay shows; the same picture afterwards.
TEST_F(HintTest, HiddenWhileAnOverlayShows) {
    start();
    w.create(feedback::kHintKind, 0, 0);
    // The picture is there after frame 2, gone in frame 3 and back by frame 6.
    overlay(3, 6);
    fx.frames(2);
    const size_t shown = images().size();
    // Without this, a hint that never drew would pass the last comparison as 0 equal to 0.
    ASSERT_GT(shown, 0u);
    fx.frames(1);
    EXPECT_TRUE(images().empty());
    fx.frames(3);
    EXPECT_EQ(images().size(), shown);
}

}  // namespace
}  // namespace feedback_test
