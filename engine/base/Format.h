#pragma once
// Names with a number in them ("p2_Toy-%d.png", "Diper_%d.png"): content files come in
// numbered series, and scenes and the bot both build their names from a printf pattern.

#include <cstdio>
#include <string>

namespace eng {

/// `format` (a printf pattern with one integer conversion) filled in with `n`.
inline std::string numbered(const char* format, int n) {
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace eng
