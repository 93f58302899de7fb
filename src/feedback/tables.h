#pragma once

// The discovery feedback's data: the announcement table that every announcement walks, the
// hint list that the hint overlay walks, and the element images by which a hint shows its
// elements.

#include <span>
#include <string_view>

namespace feedback {

// One row per animal (107), in ascending save number of the animal: the order of every
// announcement pass. An element's save key is "level_N" and its code the global lvN.
struct AnnouncementRow {
    const char* key;     // the animal's element key
    const char* name_en;
    const char* name_ru;
    int save_number;
    const char* bonus_key;  // the primary substance its recipe unlocks, "" if none
    int bonus_number;       // 0 if none
    bool has_bonus() const { return bonus_key[0] != '\0'; }
};

inline constexpr int kAnnouncementRows = 107;
std::span<const AnnouncementRow> announcement_rows();

// An element as a hint shows it: an element key, or the piece kind of a basic substance
// ("object1" Earth, "object2" Water, "object4" Air), which has no flag.
bool is_basic_substance(std::string_view element);

// One hint entry: the recipe's two ingredients in the entry's own order and its result.
struct HintEntry {
    const char* left;
    const char* middle;
    const char* result;
};

inline constexpr int kHintEntries = 107;
// Entries 1 to 107 in drawing order (index 0 is entry 1).
std::span<const HintEntry> hint_list();

// The image of an element in the hint overlay ("sprite86" for "kozel"); nullptr for an element
// that takes part in no recipe (Fire).
struct ElementImage {
    const char* element;
    const char* image;
};
std::span<const ElementImage> element_images();
const char* element_image(std::string_view element);

inline constexpr const char* kHintPanelImage = "sprite153";

}  // namespace feedback
