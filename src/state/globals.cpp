/*
 * Fills the globals with their start values and finds element flags by key through key_index.
 */
#include "state/globals.h"

namespace state {

int& Globals::flag(std::string_view key) {
    int i = key_index(key);
    if (i < 0) {
        // Zeroed at each call, so a value written under one unknown key is not read back under the
        // next.
        static int scratch;
        scratch = 0;
        return scratch;
    }
    return flags[static_cast<size_t>(i)];
}

void set_game_start_values(Globals& g, const plat::View& view) {
    g.podskazka = 3;
    g.money = 9;
    g.score = 9;
    g.uroven = 1;
    const auto keys = element_keys();
    // flags[i] belongs to keys[i], the order key_index answers in.
    for (size_t i = 0; i < keys.size(); ++i) g.flags[i] = keys[i].start_value;
    g.otkat = 10;
    g.rus = 0;
    g.eng = 0;
    g.zvuk = 1;
    g.otsivi = 0;
    g.pause = 0;
    if (view.w > 0) g.vidx = view.w;
    if (view.h > 0) g.vidy = view.h;
}

int Globals::flag_of(std::string_view key) const {
    int i = key_index(key);
    return i < 0 ? 0 : flags[static_cast<size_t>(i)];
}

}  // namespace state
