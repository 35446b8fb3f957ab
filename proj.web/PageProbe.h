#pragma once
// What the web page offers besides the game: the usage hits' settings from the page
// address, and a few read-only looks at the running scene for the page's script (the
// browser test aims its taps with them, as a person aims at what they see).

#include <string>

namespace web {

/// Usage hits go only to `host` ("name[:port]"); an empty one keeps every hit in the page.
void configureUsageHits(const std::string& host);

/// Tells the page's script that the game runs (Module.babyStarted, and one log line).
void announceStarted();

}  // namespace web
