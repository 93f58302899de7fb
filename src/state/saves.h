#pragma once

// The three save files and the writers the rest of the game calls.
//
//   myini.ini      [money]      money=<number>          money (the score follows it)
//   podskazka.ini  [podskazka]  podskazka=<number>      hints left
//   settings.ini   [Resurs]     level_1..level_128      an element's save code once it is
//                                (no level_91)          committed, else 0
//
// Every writer opens its file, writes one key and closes it again. A file that could not be
// read is never written over (the INI storage refuses), so a damaged or locked save costs at
// most this visit's changes, never what is stored.

#include <string>
#include <string_view>

#include "platform/world.h"

namespace state {

inline constexpr const char* kMoneyFile = "myini.ini";
inline constexpr const char* kMoneySection = "money";
inline constexpr const char* kMoneyKey = "money";
inline constexpr const char* kHintsFile = "podskazka.ini";
inline constexpr const char* kHintsSection = "podskazka";
inline constexpr const char* kHintsKey = "podskazka";
inline constexpr const char* kDiscoveryFile = "settings.ini";
inline constexpr const char* kDiscoverySection = "Resurs";

// Text written when a money or hints file lacks its section, and the value read when the
// key is missing or does not hold a whole number.
inline constexpr int kDefaultMoney = 9;
inline constexpr int kDefaultHints = 3;

// "level_N", the discovery key of save number n.
std::string discovery_key(int save_number);

// --- Writers for the other subsystems ------------------------------------------------------

// Writes `money` to myini.ini (a recipe, right after raising it).
void save_money(plat::World& w);
// Writes `podskazka` to podskazka.ini (the level-up notice and the use-hint button).
void save_hints(plat::World& w);
// Writes the save code of one element under its key "level_N" of the discovery file
// (`file1`, section `lv`): the commit of a discovery. Unknown numbers (91, 0, 129...) and
// unknown keys write nothing.
void save_code(plat::World& w, int save_number);
void save_code(plat::World& w, std::string_view element_key);

// --- Loads at each entry of the field --------------------------------------------------------

// Sets `file1`, `lv` and the save codes lv1..lv128.
void set_discovery_globals(plat::World& w);
// One pass over settings.ini: a key holding its own element's code sets that flag to 2; a
// bonus element whose animal is restored but whose own key lacks its code is restored with it
// (flag 2, code written); every other key is written with 0. Flags are never lowered.
void restore_discoveries(plat::World& w);
// Loads `money` (and sets `score` to it); when the section is missing it is written with "9"
// first. With `write_back` the value read is written back as a number.
void load_money(plat::World& w, bool write_back);
// Loads `podskazka`; when the section is missing it is written with "3" first.
void load_hints(plat::World& w);

}  // namespace state
