#include "state/saves.h"

#include <array>
#include <climits>
#include <cmath>

#include "pieces/element_table.h"
#include "platform/ini.h"
#include "state/globals.h"
#include "state/registry.h"

namespace state {

namespace {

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

}  // namespace

std::string discovery_key(int save_number) { return "level_" + std::to_string(save_number); }

void save_money(plat::World& w) {
    plat::IniFile ini;
    ini.open(kMoneyFile);
    ini.write_real(kMoneySection, kMoneyKey, G(w).money);
    ini.close();
}

void save_hints(plat::World& w) {
    plat::IniFile ini;
    ini.open(kHintsFile);
    ini.write_real(kHintsSection, kHintsKey, G(w).podskazka);
    ini.close();
}

void save_code(plat::World& w, int save_number) {
    const ElementKey* e = key_by_save_number(save_number);
    if (!e) return;
    Globals& g = G(w);
    plat::IniFile ini;
    ini.open(g.file1.empty() ? kDiscoveryFile : g.file1);
    ini.write_string(g.lv.empty() ? kDiscoverySection : g.lv, discovery_key(save_number), code_of(g, *e));
    ini.close();
}

void save_code(plat::World& w, std::string_view element_key) {
    int i = key_index(element_key);
    if (i >= 0) save_code(w, element_keys()[static_cast<size_t>(i)].save_number);
}

void set_discovery_globals(plat::World& w) {
    Globals& g = G(w);
    g.file1 = kDiscoveryFile;
    g.lv = kDiscoverySection;
    for (const ElementKey& e : element_keys()) g.lvcode[static_cast<size_t>(e.save_number)] = e.code;
}

void restore_discoveries(plat::World& w) {
    Globals& g = G(w);
    const auto keys = element_keys();
    plat::IniFile ini;
    ini.open(kDiscoveryFile);

    // Which keys hold their own code, compared as text.
    std::array<bool, kElementKeyCount> holds{};
    for (size_t i = 0; i < keys.size(); ++i)
        holds[i] = ini.read_string(kDiscoverySection, discovery_key(keys[i].save_number), "0") ==
                   code_of(g, keys[i]);

    // The announcement writes an animal's code and then its bonus element's; a stop in
    // between leaves the animal without its bonus, which no recipe would ever bring again.
    auto bonus_restored = [&](const ElementKey& e) {
        const pieces::Element* row = pieces::element_by_key(e.key);
        if (!row || row->bonus_of[0] == '\0') return false;
        int animal = key_index(row->bonus_of);
        return animal >= 0 && holds[static_cast<size_t>(animal)];
    };

    for (int n = 1; n <= kMaxSaveNumber; ++n) {
        const ElementKey* e = key_by_save_number(n);
        if (!e) continue;
        size_t i = static_cast<size_t>(key_index(e->key));
        if (holds[i]) {
            g.flags[i] = 2;
        } else if (bonus_restored(*e)) {
            g.flags[i] = 2;
            ini.write_string(kDiscoverySection, discovery_key(n), code_of(g, *e));
        } else {
            ini.write_real(kDiscoverySection, discovery_key(n), 0);
        }
    }
    ini.close();
}

namespace {

// Opens a count's file, writing its default as text first when the file lacks the section,
// and reads the count; with `write_back` the count read is written back as a number.
int load_count(const char* file, const char* section, const char* key, int def, bool write_back) {
    plat::IniFile ini;
    ini.open(file);
    if (!ini.section_exists(section)) ini.write_string(section, key, std::to_string(def));
    int n = read_whole(ini, section, key, def);
    if (write_back) ini.write_real(section, key, n);
    ini.close();
    return n;
}

}  // namespace

void load_money(plat::World& w, bool write_back) {
    Globals& g = G(w);
    g.money = load_count(kMoneyFile, kMoneySection, kMoneyKey, kDefaultMoney, write_back);
    g.score = g.money;
}

void load_hints(plat::World& w) {
    G(w).podskazka = load_count(kHintsFile, kHintsSection, kHintsKey, kDefaultHints, false);
}

}  // namespace state
