// The feedback's tables against the element table, the recipe table, the key registry and
// the art.

#include <set>

#include "feedback_fixture.h"
#include "pieces/element_table.h"
#include "pieces/recipe_table.h"

namespace feedback_test {
namespace {

using feedback::AnnouncementRow;
using feedback::HintEntry;

// Gives the name the hint list uses for a piece: the key, or the object name for a basic
// substance, whose key is empty. So object84 gives kozel and object1 gives object1. An unknown
// object gives a question mark, which fails the comparison instead of reading through null.
std::string element_of_piece(const char* object) {
    const pieces::Element* e = pieces::element_by_object(object);
    if (!e) return "?";
    return e->key[0] ? e->key : object;
}

TEST(FeedbackTables, AnnouncementRowsFollowTheElementAndRecipeTables) {
    const auto rows = feedback::announcement_rows();
    ASSERT_EQ(rows.size(), 107u);
    std::set<int> bonus_numbers;
    int last = 0;
    for (const AnnouncementRow& r : rows) {
        SCOPED_TRACE(r.key);
        // Strictly rising numbers prove both the order and that no number occurs twice.
        EXPECT_GT(r.save_number, last);
        last = r.save_number;
        const pieces::Element* e = pieces::element_by_key(r.key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, pieces::ElementKind::Animal);
        EXPECT_EQ(e->save_number, r.save_number);
        EXPECT_STREQ(e->announce_en, r.name_en);
        EXPECT_STREQ(e->announce_ru, r.name_ru);
        const pieces::Recipe* recipe = pieces::recipe_for_result(r.key);
        ASSERT_NE(recipe, nullptr);
        EXPECT_STREQ(recipe->bonus_key, r.bonus_key);
        if (r.has_bonus()) {
            const int i = state::key_index(r.bonus_key);
            // A negative index means an unknown key and must stop here, before the cast turns it
            // into a huge position.
            ASSERT_GE(i, 0);
            EXPECT_EQ(state::element_keys()[static_cast<size_t>(i)].save_number, r.bonus_number);
            bonus_numbers.insert(r.bonus_number);
        }
    }
    // A set drops repeats, so this checks which bonus numbers occur, not how often.
    EXPECT_EQ(bonus_numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 19, 125}));
}

TEST(FeedbackTables, HintListHasOneEntryPerRecipeWithItsIngredients) {
    const auto list = feedback::hint_list();
    ASSERT_EQ(list.size(), 107u);
    std::set<std::string> results;
    for (const HintEntry& h : list) {
        SCOPED_TRACE(h.result);
        results.insert(h.result);
        const pieces::Recipe* r = pieces::recipe_for_result(h.result);
        ASSERT_NE(r, nullptr);
        // The hint may show the two ingredients in either order, so they are compared without
        // order; a multiset still tells one ingredient used twice from one used once.
        EXPECT_EQ((std::multiset<std::string>{h.left, h.middle}),
                  (std::multiset<std::string>{element_of_piece(r->holder), element_of_piece(r->partner)}));
    }
    // As many distinct results as entries, so no two entries share a result.
    EXPECT_EQ(results.size(), 107u);
}

// Each element image exists in the art and shows its element as the piece does.
TEST(FeedbackTables, EveryHintElementHasItsOwnImageCopiedFromItsPiece) {
    std::set<std::string> images;
    for (const feedback::ElementImage& e : feedback::element_images()) {
        SCOPED_TRACE(e.element);
        images.insert(e.image);
        const plat::art::ArtEntry* art = plat::art::find(e.image);
        ASSERT_NE(art, nullptr);
        // Basic substances have no key and are found by object name, the others by key.
        const pieces::Element* el = feedback::is_basic_substance(e.element)
                                        ? pieces::element_by_object(e.element)
                                        : pieces::element_by_key(e.element);
        ASSERT_NE(el, nullptr);
        ASSERT_NE(art->same_as, nullptr);
        EXPECT_EQ(std::string(art->same_as), plat::art::piece_image_name(el->object));
    }
    // One image for each of the 131 elements except Fire, object3, which has none.
    EXPECT_EQ(images.size(), 130u);
    for (const HintEntry& h : feedback::hint_list())
        for (const char* e : {h.left, h.middle, h.result}) EXPECT_NE(feedback::element_image(e), nullptr) << e;
    EXPECT_EQ(feedback::element_image("object3"), nullptr);
    EXPECT_NE(plat::art::find(feedback::kHintPanelImage), nullptr);
}

// Always making the hint on top reaches every animal from a new game.
TEST(FeedbackTables, FollowingTheHintsMakesEveryAnimal) {
    plat::World w;
    state::Globals& g = state::G(w);
    int made = 0;
    // The hint number counts from 1 and 0 ends the loop, hence n - 1 as the index.
    while (int n = feedback::shown_hint(w)) {
        const char* result = feedback::hint_list()[static_cast<size_t>(n - 1)].result;
        g.flag(result) = 1;
        const pieces::Recipe* r = pieces::recipe_for_result(result);
        // Bonus elements are ingredients of other recipes, such as sand in the starfish, so
        // leaving them out would cut the chain short.
        if (r && r->has_bonus()) g.flag(r->bonus_key) = 1;
        // Ends the loop if a result already made were offered again and again.
        ASSERT_LE(++made, 107);
    }
    EXPECT_EQ(made, 107);
}

}  // namespace
}  // namespace feedback_test
