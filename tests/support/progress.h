#pragma once

// Save files of a player who has made some elements: money is 9 plus the elements whose key
// holds their code, so a saved money of M needs M - 9 of them in the discovery file.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/registry.h"

namespace testing_support {

// settings.ini holding the codes of the first `money - 9` elements play can make, in
// game-start order (the five known from the start never get a code), passing over the keys in
// `except` (elements the test itself is going to make).
inline std::string settings_for_money(int money, std::initializer_list<std::string_view> except = {}) {
    std::string s = "[Resurs]\n";
    int left = money - 9;
    for (const state::ElementKey& e : state::element_keys()) {
        if (left <= 0) break;
        if (e.start_value != 0 || std::find(except.begin(), except.end(), e.key) != except.end()) continue;
        s += "level_" + std::to_string(e.save_number) + "=" + e.code + "\n";
        --left;
    }
    if (left > 0) throw std::invalid_argument("more money than elements");
    return s;
}

inline std::string money_file(int money) { return "[money]\nmoney=" + std::to_string(money) + "\n"; }

}  // namespace testing_support
