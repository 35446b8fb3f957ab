// The yardstick for start-up: the least an SDL program does to present one frame headless
// (a software renderer on a memory surface, one clear, one present), linked with SDL alone.
// bench/startup.py times `baby_game --headless --frames 1` against it: launch to the first
// presented frame (both print it with BABY_STARTUP_CLOCK set) and the whole process.

#include <SDL.h>
#include <time.h>

#include <cstdio>

int main(int, char**) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (SDL_getenv("BABY_STARTUP_CLOCK")) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first present: CLOCK_MONOTONIC %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
