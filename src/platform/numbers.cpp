/*
 * Formats a double as text, choosing between integer and shortest form; negative zero becomes "0",
 * while NaN and infinities reach `to_chars`.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>

namespace plat {

std::string format_number(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace plat
