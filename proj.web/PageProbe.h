#pragma once
// What the web page offers besides the game: the usage hits' settings from the page
// address, and a few read-only looks at the running scene for the page's script (the
// browser test aims its taps with them, as a person aims at what they see).

#include <string>

namespace web {

/// Usage hits go only to `host` ("name[:port]"); an empty one keeps every hit in the page.
/// `secure`: over HTTPS, as the page itself is served.
void configureUsageHits(const std::string& host, bool secure);

/// Tells the page's script that the game runs (Module.babyStarted, and one log line).
void announceStarted();

}  // namespace web

extern "C" {
/// The class of the running scene's layer ("Main_Screen", "Level_screen", ...), or "".
const char* baby_web_layer();
}
