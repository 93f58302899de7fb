#include "state/saves.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pieces/element_table.h"
#include "platform/ini.h"
#include "state/globals.h"
#include "state/registry.h"

namespace state {

namespace {

// What the save files of one launch (one world) are known to allow.
struct SaveSession {
    bool opened = false;
    bool read_only = false;
    int hints_ahead = 0;        // level hints saved by a discovery, not yet added by its notice
    bool journal_left = false;  // a journal this launch could not apply whole
};

SaveSession& session(plat::World& w) { return w.service<SaveSession>(); }

// Notes a file found present but unreadable: the launch turns read-only, said once.
void check_readable(plat::World& w, const plat::IniFile& ini, const char* name) {
    if (ini.readable()) return;
    SaveSession& s = session(w);
    if (s.read_only) return;
    s.read_only = true;
    const std::string& dir = plat::storage_dir();
    std::fprintf(stderr,
                 "tamurix: the save file %s%s%s cannot be read; this launch saves nothing and "
                 "leaves the save files as they are\n",
                 dir.c_str(), dir.empty() ? "" : "/", name);
}

// Opens a save file, noting whether it can be read.
void open_checked(plat::World& w, plat::IniFile& ini, const char* name) {
    ini.open(name);
    check_readable(w, ini, name);
}

// A whole number read from the file, or `def` for anything the game never writes there: the
// counts stay far from the int range, so raising them by one never overflows.
int read_whole(const plat::IniFile& ini, const char* section, const char* key, int def) {
    constexpr double kLimit = 1e9;
    double d = ini.read_real(section, key, def);
    if (!std::isfinite(d) || d < -kLimit || d > kLimit) return def;
    return static_cast<int>(std::lround(d));
}

// The save code of number n as the globals hold it, the built-in one before the loader ran.
std::string_view code_of(const Globals& g, const ElementKey& e) {
    const std::string& c = g.lvcode[static_cast<size_t>(e.save_number)];
    return c.empty() ? std::string_view(e.code) : std::string_view(c);
}

// Which keys of the discovery file count as discovered: those holding their own code, and a
// bonus element whose animal holds its code (a commit stopped between the two, in a file of an
// earlier version: no recipe would ever bring that bonus again).
std::array<bool, kElementKeyCount> held_keys(const plat::IniFile& ini, const Globals& g) {
    const auto keys = element_keys();
    std::array<bool, kElementKeyCount> holds{};
    for (size_t i = 0; i < keys.size(); ++i)
        holds[i] = ini.read_string(kDiscoverySection, discovery_key(keys[i].save_number), "0") ==
                   code_of(g, keys[i]);
    std::array<bool, kElementKeyCount> held = holds;
    for (size_t i = 0; i < keys.size(); ++i) {
        const pieces::Element* row = pieces::element_by_key(keys[i].key);
        if (held[i] || !row || row->bonus_of[0] == '\0') continue;
        int animal = key_index(row->bonus_of);
        held[i] = animal >= 0 && holds[static_cast<size_t>(animal)];
    }
    return held;
}

// 9 plus the elements play can make that are held in the file or made in this launch.
int money_of(const std::array<bool, kElementKeyCount>& held, const Globals& g) {
    int money = kDefaultMoney;
    const auto keys = element_keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].start_value == 0 && (held[i] || g.flags[i] > 0)) ++money;
    return money;
}

int save_number_of(std::string_view key) {
    int i = key_index(key);
    return i < 0 ? 0 : element_keys()[static_cast<size_t>(i)].save_number;
}

// Writes the codes of these save numbers into the discovery file in one replacement.
bool write_codes(const Globals& g, const std::vector<int>& numbers) {
    plat::IniFile ini;
    ini.open(g.file1.empty() ? kDiscoveryFile : g.file1);
    for (int n : numbers)
        if (const ElementKey* e = key_by_save_number(n))
            ini.write_string(g.lv.empty() ? kDiscoverySection : g.lv, discovery_key(n), code_of(g, *e));
    return ini.close();
}

bool write_count(const char* file, const char* section, const char* key, int value) {
    plat::IniFile ini;
    ini.open(file);
    ini.write_real(section, key, value);
    return ini.close();
}

std::vector<int> parse_numbers(std::string_view text) {
    std::vector<int> out;
    int n = -1;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ' ';
        if (c >= '0' && c <= '9') {
            n = n < 0 ? c - '0' : n * 10 + (c - '0');
            if (n > kMaxSaveNumber) n = kMaxSaveNumber + 1;  // no such key; stays out of range
        } else {
            if (n >= 0) out.push_back(n);
            n = -1;
        }
    }
    return out;
}

// Applies a journal left by a stop: its codes and its hints, then removes it.
void roll_forward(plat::World& w) {
    const Globals& g = G(w);
    plat::IniFile journal;
    open_checked(w, journal, kJournalFile);
    if (!journal.present() || session(w).read_only) return;
    std::vector<int> numbers =
        parse_numbers(journal.read_string(kJournalSection, kJournalCodes, ""));
    int hints = read_whole(journal, kJournalSection, kHintsKey, -1);
    journal.close();
    bool ok = write_codes(g, numbers);
    if (hints >= 0) ok = write_count(kHintsFile, kHintsSection, kHintsKey, hints) && ok;
    if (ok) plat::IniFile::remove(kJournalFile);
    else session(w).journal_left = true;
}

}  // namespace

std::string discovery_key(int save_number) { return "level_" + std::to_string(save_number); }

void open_saves(plat::World& w) {
    SaveSession& s = session(w);
    if (s.opened) return;
    s.opened = true;
    plat::remove_stale_temporaries();
    for (const char* name : {kDiscoveryFile, kMoneyFile, kHintsFile}) {
        plat::IniFile ini;
        open_checked(w, ini, name);
    }
    roll_forward(w);
}

bool saves_read_only(plat::World& w) { return session(w).read_only; }

void save_discovery(plat::World& w, std::string_view result, std::string_view bonus, int levels_gained) {
    open_saves(w);
    SaveSession& s = session(w);
    if (s.read_only) return;
    Globals& g = G(w);
    std::vector<int> numbers{save_number_of(result)};
    if (!bonus.empty()) numbers.push_back(save_number_of(bonus));
    const bool journal = levels_gained > 0 || s.journal_left;
    const int hints = g.podskazka + s.hints_ahead + (levels_gained > 0 ? levels_gained : 0);

    if (journal) {
        plat::IniFile j;
        j.open(kJournalFile);
        std::string codes = j.read_string(kJournalSection, kJournalCodes, "");
        for (int n : numbers) codes += (codes.empty() ? "" : " ") + std::to_string(n);
        j.write_string(kJournalSection, kJournalCodes, codes);
        j.write_real(kJournalSection, kHintsKey, hints);
        j.close();
    }
    bool ok = write_codes(g, numbers);
    ok = write_count(kMoneyFile, kMoneySection, kMoneyKey, g.money) && ok;
    if (levels_gained > 0) {
        s.hints_ahead += levels_gained;
        ok = write_count(kHintsFile, kHintsSection, kHintsKey, hints) && ok;
    }
    if (journal) s.journal_left = !(ok && plat::IniFile::remove(kJournalFile));
}

void save_money(plat::World& w) {
    open_saves(w);
    if (session(w).read_only) return;
    write_count(kMoneyFile, kMoneySection, kMoneyKey, G(w).money);
}

void save_hints(plat::World& w) {
    open_saves(w);
    SaveSession& s = session(w);
    if (s.read_only) return;
    const int hints = G(w).podskazka + s.hints_ahead;
    if (s.journal_left) {
        // A journal still to be applied must not bring back an older count.
        plat::IniFile j;
        j.open(kJournalFile);
        if (j.key_exists(kJournalSection, kHintsKey)) j.write_real(kJournalSection, kHintsKey, hints);
        j.close();
    }
    write_count(kHintsFile, kHintsSection, kHintsKey, hints);
}

void grant_level_hint(plat::World& w) {
    SaveSession& s = session(w);
    G(w).podskazka += 1;
    if (s.hints_ahead > 0) --s.hints_ahead;
    save_hints(w);
}

void save_code(plat::World& w, int save_number) {
    if (!key_by_save_number(save_number)) return;
    open_saves(w);
    if (session(w).read_only) return;
    write_codes(G(w), {save_number});
}

void save_code(plat::World& w, std::string_view element_key) {
    int n = save_number_of(element_key);
    if (n > 0) save_code(w, n);
}

void set_discovery_globals(plat::World& w) {
    Globals& g = G(w);
    g.file1 = kDiscoveryFile;
    g.lv = kDiscoverySection;
    for (const ElementKey& e : element_keys()) g.lvcode[static_cast<size_t>(e.save_number)] = e.code;
}

void restore_discoveries(plat::World& w) {
    open_saves(w);
    Globals& g = G(w);
    plat::IniFile ini;
    open_checked(w, ini, kDiscoveryFile);
    const bool write = !session(w).read_only;
    const std::array<bool, kElementKeyCount> held = held_keys(ini, g);

    for (int n = 1; n <= kMaxSaveNumber; ++n) {
        const ElementKey* e = key_by_save_number(n);
        if (!e) continue;
        size_t i = static_cast<size_t>(key_index(e->key));
        if (held[i]) {
            g.flags[i] = 2;
            // A bonus element restored with its animal gets its code; a code already there
            // (quoted by hand, say) is left as it is.
            if (write && ini.read_string(kDiscoverySection, discovery_key(n), "0") != code_of(g, *e))
                ini.write_string(kDiscoverySection, discovery_key(n), code_of(g, *e));
        } else if (write) {
            ini.write_real(kDiscoverySection, discovery_key(n), 0);
        }
    }
    ini.close();
}

void load_money(plat::World& w, bool write_back) {
    open_saves(w);
    Globals& g = G(w);
    {
        plat::IniFile settings;
        open_checked(w, settings, kDiscoveryFile);
        g.money = money_of(held_keys(settings, g), g);
    }
    g.score = g.money;
    plat::IniFile ini;
    open_checked(w, ini, kMoneyFile);
    if (!session(w).read_only && (write_back || !ini.section_exists(kMoneySection) ||
        read_whole(ini, kMoneySection, kMoneyKey, -1) != g.money))
        ini.write_real(kMoneySection, kMoneyKey, g.money);
    ini.close();
}

void load_hints(plat::World& w) {
    open_saves(w);
    SaveSession& s = session(w);
    Globals& g = G(w);
    plat::IniFile ini;
    open_checked(w, ini, kHintsFile);
    if (!s.read_only && !ini.section_exists(kHintsSection))
        ini.write_string(kHintsSection, kHintsKey, std::to_string(kDefaultHints));
    int n = read_whole(ini, kHintsSection, kHintsKey, kDefaultHints);
    g.podskazka = n < 0 ? kDefaultHints : n;
    s.hints_ahead = 0;  // what was saved ahead is in the file now
    ini.close();
}

}  // namespace state
