/*
 * Turns the argument list into a RunnerOptions and holds the --help text. Two tables decide what a
 * flag does: switches set a bool, while flags with a value run a setter that checks and stores the
 * text. One pass over the arguments fills the options in order, then the checks across flags
 * follow. Parsing stops at the first error and keeps what earlier flags set, so the options count
 * only after a true return.
 */
#include "RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace runner {
namespace {

// Accepts decimal digits from start to end, with no sign or blanks: "120" gives 120, while "",
// "-1", "12x" and a number past 64 bits fail. "12x" still writes 12 before the ptr test refuses
// it, so callers must go by the result.
bool toUnsigned(const std::string& text, uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Fractions and exponents pass, such as "2.5" or "1e1". from_chars also reads "inf" and "nan",
// which isfinite turns away before the caller multiplies by 60.
bool toSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value) && value >= 0;
}

// Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails on the leftover in
// its second half. The 16 to 8192 range also keeps the casts to int lossless. Width and height are
// written only on success.
bool toSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !toUnsigned(text.substr(0, x), w) || !toUnsigned(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& o, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, bool*> switches = {
        {"--headless", &o.headless}, {"--host-trace", &o.hostTrace}, {"--autoplay", &o.autoplay}, {"--tour", &o.tour},
        {"--demo", &o.demo},         {"--help", &o.help},            {"-h", &o.help},
    };
    // Each setter returns whether its text was acceptable, and many store before they test.
    // --frames and --seconds write the same field, so the later one wins; --screenshot-at appends
    // instead.
    const std::map<std::string, Setter> valued = {
        {"--frames", [&](const std::string& v) { uint64_t n; return toUnsigned(v, n) && (o.frames = n, true); }},
        {"--seconds",
         [&](const std::string& v) {
             double s;
             // Rounds to the nearest frame: 2.5 s becomes 150, and 0.01 s becomes 1 rather than 0.
             // The comma expression assigns and then yields true, so a count of zero is no
             // failure.
             return toSeconds(v, s) && (o.frames = static_cast<uint64_t>(std::llround(s * 60.0)), true);
         }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--screenshot-at",
         [&](const std::string& v) {
             // The first colon ends the frame number, so the path may contain others:
             // "120:a:b.png" is frame 120 and path "a:b.png".
             const size_t colon = v.find(':');
             ScreenshotAt at;
             if (colon == std::string::npos || !toUnsigned(v.substr(0, colon), at.frame)) return false;
             at.path = v.substr(colon + 1);
             o.screenshotsAt.push_back(at);
             return !at.path.empty();
         }},
        {"--screenshot-dir", [&](const std::string& v) { o.screenshotDir = v; return !v.empty(); }},
        {"--screenshot-every", [&](const std::string& v) { return toUnsigned(v, o.screenshotEvery); }},
        {"--lang", [&](const std::string& v) { o.lang = v; return !v.empty(); }},
        {"--store", [&](const std::string& v) { o.store = v; return !v.empty(); }},
        {"--seed", [&](const std::string& v) { uint64_t n; return toUnsigned(v, n) && (o.seed = n, true); }},
        {"--record", [&](const std::string& v) { o.record = v; return !v.empty(); }},
        {"--replay", [&](const std::string& v) { o.replay = v; return !v.empty(); }},
        {"--resources", [&](const std::string& v) { o.resources = v; return !v.empty(); }},
        {"--state-hash", [&](const std::string& v) { o.stateHash = v; return !v.empty(); }},
        {"--analytics-host", [&](const std::string& v) { o.analyticsHost = v; return !v.empty(); }},
        {"--size", [&](const std::string& v) { return toSize(v, o.width, o.height); }},
        {"--renderer", [&](const std::string& v) { o.renderer = v; return v == "sdl" || v == "gles2"; }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Splits "--store=a=b" at the first equals sign into "--store" and "a=b". The rfind at
        // position 0 is a prefix test, so -h and bare words stay whole.
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.erase(eq);
            inlineValue = true;
        }
        // A switch given a value, as in "--headless=1", misses this branch and ends as an unknown
        // option, since the other table lacks it.
        if (auto s = switches.find(flag); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value (see --help)";
                return false;
            }
            // Takes the next argument as it stands, even one beginning with dashes, and moves the
            // loop past it so it is not read as a flag.
            value = args[++i];
        }
        if (!v->second(value)) {
            error = "bad value for " + flag + ": \"" + value + "\" (see --help)";
            return false;
        }
    }
    // Must come before the conflict test, so that --tour together with --replay is refused too.
    if (o.tour) o.autoplay = true;
    if (!o.replay.empty() && o.autoplay) {
        error = "--replay and --autoplay both drive the touches; give one of them";
        return false;
    }
    return true;
}

// The raw string prints exactly as laid out, line breaks and indentation included. Defaults quoted
// in it are plain text, such as the 120 that matches screenshotEvery, and must be changed along
// with the fields.
std::string runnerUsage(const std::string& program) {
    return "Usage: " + program + R"( [options]
Runs the game in a window (768 x 1024 design space, 576 x 768 points by default, resizable).
The left mouse button is the finger; Escape or Backspace is the device's back key.

  --headless              no window: software rendering into memory, fixed 1/60 s frames
                          (768 x 1024 pixels unless --size is given)
  --frames N              stop after N frames
  --seconds S             stop after S seconds (60 frames a second)
  --screenshot FILE       write a PNG of the last frame
  --screenshot-at F:FILE  write a PNG after frame F (repeatable)
  --screenshot-dir DIR    write a PNG every --screenshot-every frames and one of each scene
  --screenshot-every N    frames between periodic shots in --screenshot-dir (default 120; 0: none)
  --lang CODE             the device language (two letters, e.g. fr)
  --store FILE            keep the game's settings in FILE (headless default: in memory only)
  --seed N                seed the random source (runs with the same seed and input repeat)
  --record FILE           write every touch and back key to FILE (the --replay format)
  --replay FILE           play the touches of FILE: lines "FRAME down|move|up X Y [FINGER]"
                          or "FRAME back", FRAME from 0 at 60 a second, X Y in design
                          units, FINGER 0 to 9 (0 when left out) for several fingers at once
  --resources DIR         read content from DIR only (no other folder is searched)
  --state-hash FILE       write to FILE, at each scene change and at the end, hashes of the
                          scene tree, the sounds played and the store
  --autoplay              play by itself (on the demo: a scripted sequence of touches)
  --tour                  --autoplay through every scene, each feeding variant too (the
                          content-fault and determinism tests record it)
  --analytics-host H[:P]  send the usage hits to this host (default: BABY_ANALYTICS_HOST
                          from the environment, else no hits at all)
  --host-trace            print every call the game makes to the host app
  --demo                  show the engine demo even when the game is built in
  --size WxH              window size in points (headless: surface size in pixels)
  --renderer sdl|gles2    draw with SDL's renderer (default) or with OpenGL ES 2, the
                          phone's back-end (headless: an EGL pbuffer, no display needed)
  --help                  this text

Headless runs stop after 10 seconds unless --frames, --seconds, --replay or --autoplay say
otherwise; a window runs until it is closed. With BABY_STARTUP_CLOCK set in the environment
the first presented frame prints its CLOCK_MONOTONIC time to stderr (bench/startup.py).
)";
}

}  // namespace runner
