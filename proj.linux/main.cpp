// The desktop runner: the game (or, until it exists, the engine demo) in a window or
// headless. See --help.

#include <SDL.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runner.h"
#include "RunnerOptions.h"

int main(int argc, char** argv) {
    // Mesa's software GL frees large buffers every frame; without this glibc hands them
    // back to the system and faults them in again, which can double the frame time.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    const std::vector<std::string> args(argv + 1, argv + argc);
    runner::RunnerOptions options;
    std::string error;
    if (!runner::parseRunnerOptions(args, options, error)) {
        std::fprintf(stderr, "baby_game: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(runner::runnerUsage("baby_game").c_str(), stdout);
        return 0;
    }
    int status = 0;
    {
        runner::Runner runner(std::move(options));
        status = runner.run();
    }
    SDL_Quit();
    return status;
}
