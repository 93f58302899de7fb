#pragma once

#include <string>

namespace plat {

// A number as the saves and logs write it: whole numbers as plain integers ("9", "0"), others
// in the shortest form that reads back exactly.
std::string format_number(double v);

}  // namespace plat
