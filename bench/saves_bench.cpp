// The loads of one entry of the field on a discovery file close to the size bound.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/ini.h"
#include "platform/world.h"
#include "state/globals.h"
#include "state/registry.h"
#include "state/saves.h"

namespace {

// settings.ini just under the bound, its lines ending in `eol`: many lines the game does not own,
// then the 127 keys, every other one holding its code.
std::string large_settings(const std::string& eol = "\n") {
    std::string s = "[Resurs]" + eol;
    for (int i = 0; s.size() < static_cast<size_t>(plat::IniFile::kMaxFileSize) - 8192; ++i)
        s += "note_" + std::to_string(i) + "=kept by hand" + eol;
    bool held = false;
    for (const state::ElementKey& e : state::element_keys()) {
        s += state::discovery_key(e.save_number) + "=" + (held ? std::string(e.code) : "0") + eol;
        held = !held;
    }
    return s;
}

void BM_FieldEntryLargeSettings(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tamurix-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and dir
    // holds the real path afterwards.
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    plat::set_storage_dir(dir);
    const std::string file = large_settings();
    // The stream is a temporary: it closes at the end of this statement, so the whole file is
    // written before the first load. Binary mode keeps its length equal to file.size().
    std::ofstream(dir + "/settings.ini", std::ios::binary) << file;
    for (auto _ : state) {
        // A new world for each iteration, so no load starts from the globals the previous one
        // filled. Building and destroying it is part of the time.
        plat::World w;
        state::set_discovery_globals(w);
        state::restore_discoveries(w);
        state::load_money(w, false);
        state::load_hints(w);
        benchmark::DoNotOptimize(state::G(w).money);
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
    plat::set_storage_dir("");
    std::error_code ec;
    // With an error_code a failed removal does not throw; the result is ignored.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FieldEntryLargeSettings)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// Argument: the files' line ends (0: LF, 1: CRLF, 2: a lone CR).
void BM_OpenLargeSettings(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tamurix-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return;
    plat::set_storage_dir(dir);
    const char* const eols[] = {"\n", "\r\n", "\r"};
    std::ofstream(dir + "/settings.ini", std::ios::binary) << large_settings(eols[state.range(0)]);
    for (auto _ : state) {
        plat::IniFile ini;
        ini.open("settings.ini");
        benchmark::DoNotOptimize(ini.read_string("Resurs", "level_1", ""));
    }
    plat::set_storage_dir("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_OpenLargeSettings)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
}  // namespace
