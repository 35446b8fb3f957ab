#pragma once
// The desktop runner's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct ScreenshotAt {
    uint64_t frame = 0;
    std::string path;
};

struct RunnerOptions {
    bool headless = false;
    std::optional<uint64_t> frames;   // --frames N or --seconds S (converted at 60 frames a second)
    std::string screenshot;           // at the end
    std::vector<ScreenshotAt> screenshotsAt;
    std::string screenshotDir;        // periodic shots and one per scene
    uint64_t screenshotEvery = 120;   // frames between periodic shots; 0: scene shots only
    std::string lang;
    std::string store;
    std::optional<uint64_t> seed;
    std::string record;
    std::string replay;
    std::string resources;            // the only content folder (else the usual search)
    std::string stateHash;            // --state-hash FILE: a hash line per scene and at the end
    std::string analyticsHost;        // where usage hits go; none: hits are off
    bool hostTrace = false;
    bool autoplay = false;
    bool tour = false;                // --tour: autoplay through every scene
    bool demo = false;                // the engine demo even when the game is built in
    int width = 0, height = 0;        // window points / headless pixels; 0: the default
    std::string renderer = "sdl";    // --renderer: "sdl" or "gles2"
    bool help = false;
};

/// Reads the flags after the program name. False with `error` set on an unknown flag or
/// a bad value.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& options, std::string& error);

/// The --help text.
std::string runnerUsage(const std::string& program);

}  // namespace runner
