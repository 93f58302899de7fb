#pragma once

// The element key registry: the 127 element keys in
// game-start order, each with its save key number, its value at game start, the
// folder button kind of its category and its frozen save code.
//
// The four basic substances object1..object4 (Earth, Water, Fire, Air) have no key
// and are not listed here.

#include <span>
#include <string_view>

namespace state {

struct ElementKey {
    const char* key;        // flag name, e.g. "kozel"
    int save_number;        // 1..128, 91 skipped: the N of "level_N" and of global lvN
    int start_value;        // value at game start (1 for jizn, roga, krilia, kopita, yad; else 0)
    const char* category;   // folder button kind of its category, e.g. "object123"
    const char* code;       // frozen nine-digit save code, first digit non-zero, all distinct
};

inline constexpr int kElementKeyCount = 127;
inline constexpr int kMaxSaveNumber = 128;
inline constexpr int kSkippedSaveNumber = 91;

// The 127 keys in game-start order.
std::span<const ElementKey> element_keys();

// Index into element_keys(), -1 if unknown.
int key_index(std::string_view key);

// The key whose save number is n; nullptr if none (e.g. 91, 0, 129).
const ElementKey* key_by_save_number(int n);

}  // namespace state
