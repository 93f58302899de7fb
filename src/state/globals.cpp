#include "state/globals.h"

namespace state {

int& Globals::flag(std::string_view key) {
    int i = key_index(key);
    if (i < 0) {
        static int scratch;
        scratch = 0;
        return scratch;
    }
    return flags[static_cast<size_t>(i)];
}

int Globals::flag_of(std::string_view key) const {
    int i = key_index(key);
    return i < 0 ? 0 : flags[static_cast<size_t>(i)];
}

}  // namespace state
