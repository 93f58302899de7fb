#pragma once

// The shared globals every object reads and writes by name.

#include <array>
#include <string>
#include <string_view>

#include "platform/world.h"
#include "state/registry.h"

namespace state {

struct Globals;

// Sets every global to its value at game start, as the state keeper does once per launch:
// hints 3, money and score 9, level 1, every flag to its start value, cooldown 10, sound on,
// both languages, the review and the pause switch off, and the reference view size from
// `view` (kept as it was if the view has no size, since it is a divisor). The discovery
// file's name, section and codes are left to the save loader.
void set_game_start_values(Globals& g, const plat::View& view);

struct Globals {
    // A new world's globals hold their game-start values.
    Globals() { set_game_start_values(*this, plat::View{}); }

    int podskazka = 3;  // hints left
    int money = 9;      // elements known
    int score = 9;      // mirrors money
    int uroven = 1;     // level, 1..10
    int otkat = 10;     // shared recipe cooldown, in token steps
    int rus = 0, eng = 0;
    int zvuk = 1;
    int otsivi = 0;
    int pause = 0;
    double vidx = 480, vidy = 800;  // reference view size of the view text scale
    std::string file1;               // name of the discovery file, set by the save loader
    std::string lv;                  // its section

    // One flag per element key, in registry order: 0 not made, 1 made (or known from the
    // start), 2 committed to the discovery file.
    std::array<int, kElementKeyCount> flags{};

    int& flag(int index) { return flags.at(static_cast<size_t>(index)); }
    // Flag of a key; an unknown key reads as a scratch 0 that nothing keeps.
    int& flag(std::string_view key);
    int flag_of(std::string_view key) const;

    // Save code of save number n ("lv1".."lv128"), empty when the loader has not set them.
    std::array<std::string, kMaxSaveNumber + 1> lvcode;
};

// The globals of this world.
inline Globals& G(plat::World& w) { return w.service<Globals>(); }

}  // namespace state
