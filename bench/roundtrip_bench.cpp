// Memory after round trips: the main screen, then an activity and back to the main screen,
// 100 times for each activity, on the headless software renderer with real (dummy-driver)
// sound. RSS and the texture cache's pixel bytes after 1, 10 and 100 trips. Each activity
// runs twice in one process: with the scene-change release the runner installs (unused
// effects freed, the heap trimmed) and without it, so the two stand side by side.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Activities.h"
#include "Main_Screen.h"
#include "audio/AudioEngine.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "game_support/GameStage.h"
#include "support/Stage.h"

namespace {

// Plays the same trips for each activity in two variants and samples memory at the same point each
// time: back on the main screen, after its ten frames, so the figures compare like with like. Each
// run builds its own director, renderer, sound and storage, and tears down the director and sound
// at the end. main() registers the activities and the variants as separate benchmarks, whose
// results come out as counters; the time shown also covers setup and teardown.
constexpr float kFrame = 1.0f / 60.0f;

// The second field of statm is the resident page count: 25000 pages of 4096 bytes give 102.4, in
// units of a million bytes. A failed open or parse gives 0.
double rssMegabytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Trip {
    std::string name;
    eng::Scene* (*make)();
};

void BM_RoundTrips(benchmark::State& state, const Trip& activity, bool release) {
    for (auto _ : state) {
        eng::Director* director = bench::freshDirector(bench::Back::Software, "round trips");
        if (!director) {
            state.SkipWithError("no software renderer");
            return;
        }
        bench::useGameStandIns(true);
        // The director's own release after every scene change, or none at all.
        director->setReleasesMemoryAfterSceneChange(release);
        director->runWithScene(Main_Screen::scene());
        for (int i = 0; i < 10; ++i) director->mainLoop(kFrame);
        for (int trip = 1; trip <= 100; ++trip) {
            director->replaceScene(activity.make());
            for (int i = 0; i < 20; ++i) director->mainLoop(kFrame);
            director->replaceScene(Main_Screen::scene());
            for (int i = 0; i < 10; ++i) director->mainLoop(kFrame);
            if (trip == 1 || trip == 10 || trip == 100) {
                const std::string at = std::to_string(trip);
                state.counters["rss_mb_" + at] = rssMegabytes();
                state.counters["texture_mb_" + at] =
                    static_cast<double>(director->getTextureCache().pixelBytes()) / 1e6;
            }
        }
        state.counters["rss_100_over_1"] = state.counters["rss_mb_100"] / state.counters["rss_mb_1"];
        eng::Director::destroyInstance();
        eng::AudioEngine::instance().setBackend(nullptr);
        malloc_trim(0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // As the runner does: Mesa's buffers are kept rather than handed back every frame.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    static const std::vector<Trip> activities = [] {
        std::vector<Trip> trips;
        for (const Activity& activity : Activities())
            for (size_t v = 0; v < activity.scenes.size(); ++v)
                trips.push_back({bench::sceneCaseName(activity, v), activity.scenes[v].make});
        return trips;
    }();
    for (const Trip& activity : activities) {
        for (bool release : {true, false}) {
            benchmark::RegisterBenchmark(
                (std::string("BM_RoundTrips/") + activity.name + (release ? "/released" : "/kept")).c_str(),
                BM_RoundTrips, activity, release)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
