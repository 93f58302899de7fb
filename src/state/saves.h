#pragma once

// The three save files and the writers the rest of the game calls.
//
//   myini.ini      [money]      money=<number>          money (the score follows it)
//   podskazka.ini  [podskazka]  podskazka=<number>      hints left
//   settings.ini   [Resurs]     level_1..level_128      an element's save code once it is
//                                (no level_91)          committed, else 0
//
// Money is not a count of its own: it is always 9 plus the number of elements whose key holds
// the element's code (the 122 elements that play can make; 131 in all). Every load takes it
// from the discoveries and mends myini.ini to match, so a stop between the discovery file and
// the money file, a damaged money file or a hand-edited one cannot make the two disagree.
//
// A discovery that reaches a new level also grants that level's hint. The codes, money and the
// hint live in three files, so such a discovery is first written whole to the journal
// journal.ini ([pending] codes=<save numbers>, podskazka=<hints>), then to the three files,
// and the journal is removed; a journal found at the start of a launch is applied again first.
// The level-up notice that shows the hint later only adds it in memory.
//
// Faults that last (a full disk, a directory the game may not write) do not stop the game: the
// first failed write of a launch is said on stderr, once, and every later save also writes
// whatever an earlier one could not, so the files catch up with the launch once they can be
// written. A save file that exists but cannot be read holds back only what depends on it (the
// discovery file: codes and money; the money file: money; the hints file: hints), said once;
// every later save that needs it reads it again, and the first that can (said once too) brings
// it up to what the launch holds together with what the file holds, as a field entry does:
// the launch takes the file's discoveries, and hints gained or spent meanwhile are added to the
// file's. While the discovery file is held back, the hints of levels reached are kept apart
// (shown, not saved): once it reads, only those of levels above what its own discoveries reach
// are saved, so no level's hint counts twice. A journal that cannot be read, or that is not in
// the form the game writes, is renamed journal.ini.set-aside and said; saving goes on.
//
// One copy of the game per save directory: the first open of the saves takes an advisory lock
// on it, and a second copy says so on stderr and ends the game with kAlreadyRunningStatus
// before it reads or writes anything there. Every later save checks that the directory is
// still the one locked (same device and inode); when it was removed, moved away or replaced,
// the save makes it again, locks it and writes all three files whole from what the launch
// holds, said once; when another copy holds the new one first, this copy says so and saves
// nothing more.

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
inline constexpr const char* kJournalFile = "journal.ini";
inline constexpr const char* kJournalSection = "pending";
inline constexpr const char* kJournalCodes = "codes";

// Text written when a money or hints file lacks its section, and the value read when the
// key is missing or does not hold a whole number.
inline constexpr int kDefaultMoney = 9;
inline constexpr int kDefaultHints = 3;
// The most hints the game reads back (more reads as the default); it never counts past them.
inline constexpr int kMaxHints = 1000000000;
// What the process ends with when another copy of the game runs on its save directory.
inline constexpr int kAlreadyRunningStatus = 3;

// "level_N", the discovery key of save number n.
std::string discovery_key(int save_number);

// --- Writers for the other subsystems ------------------------------------------------------

// A discovery, right after the recipe raised the flags and money: the codes of `result` and,
// unless empty, of `bonus` in one write of the discovery file, then money; when the discovery
// reached `levels_gained` new levels, their hints too, through the journal.
void save_discovery(plat::World& w, std::string_view result, std::string_view bonus, int levels_gained);
// Writes `money` to myini.ini.
void save_money(plat::World& w);
// Writes the hints to podskazka.ini (the use-hint button): `podskazka` plus the level hints a
// discovery has saved already and whose notice has not yet added them.
void save_hints(plat::World& w);
// The level-up notice: one hint more, saved (once: a hint its discovery saved ahead is not
// counted twice).
void grant_level_hint(plat::World& w);
// Writes the save code of one element under its key "level_N" of the discovery file
// (`file1`, section `lv`): the commit of a discovery. Unknown numbers (91, 0, 129...) and
// unknown keys write nothing.
void save_code(plat::World& w, int save_number);
void save_code(plat::World& w, std::string_view element_key);

// --- Loads at each entry of the field --------------------------------------------------------

// Once per launch, before the first load (the loads and writers call it): locks the save
// directory, removes the storage's stale temporary files and applies a journal left by a stop
// (or sets it aside). False, then and at every later call, when another copy of the game holds
// the directory: nothing is read or written, and the game ends. At every later call it checks
// that the locked directory is still there, and makes and locks it again when it is not;
// false from then on when another copy holds the new one (the game goes on, unsaved).
bool open_saves(plat::World& w);
bool saves_locked_out(plat::World& w);
// True while a save file is held back (unreadable at its last read) or behind what the launch
// holds (a write failed), or a journal waits to be applied.
bool saves_behind(plat::World& w);

// Sets `file1`, `lv` and the save codes lv1..lv128.
void set_discovery_globals(plat::World& w);
// One pass over settings.ini: a key holding its own element's code sets that flag to 2; a
// bonus element whose animal is restored but whose own key lacks its code is restored with it
// (flag 2, code written); every other key is written with 0. Flags are never lowered.
void restore_discoveries(plat::World& w);
// Sets `money` and `score` to 9 plus the elements held (in the discovery file, or made in this
// launch), and mends myini.ini when it lacks its section or says otherwise; with `write_back`
// the money is written in any case.
void load_money(plat::World& w, bool write_back);
// Loads `podskazka`; when the section is missing it is written with "3" first. A value that
// is not a whole number from 0 to kMaxHints reads as 3.
void load_hints(plat::World& w);

}  // namespace state
