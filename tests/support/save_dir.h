#pragma once

// A private, empty save directory for one test or benchmark, made the game's storage while it
// lives and removed with everything in it afterwards.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ini.h"

namespace testing_support {

class SaveDir {
public:
    SaveDir() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tamurix-saves-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        plat::set_storage_dir(path_.string());
    }
    ~SaveDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        plat::set_storage_dir("");
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << text;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
