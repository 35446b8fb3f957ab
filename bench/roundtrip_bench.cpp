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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActivityScenes.h"
#include "GlobalState.h"
#include "Main_Screen.h"
#include "audio/AudioEngine.h"
#include "audio/sdl/SdlAudio.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/JniHelper.h"
#include "platform/RecordingHost.h"
#include "render/TextureCache.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "storage/MemoryStore.h"
#include "storage/UserDefault.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string resourcesDir() {
    std::string here = __FILE__;
    const size_t bench = here.rfind("/bench/");
    return (bench == std::string::npos ? std::string(".") : here.substr(0, bench)) + "/Resources";
}

double rssMegabytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Activity {
    const char* name;
    std::function<eng::Scene*()> make;
};

void BM_RoundTrips(benchmark::State& state, const Activity& activity, bool release) {
    for (auto _ : state) {
        eng::setLogSink([](const std::string&) {});
        eng::seedRandom(11);
        eng::FileUtils::instance().setSearchPaths({resourcesDir()});
        eng::Director::destroyInstance();
        eng::Director* director = eng::Director::getInstance();
        eng::SdlRendererOptions options;
        options.headless = true;
        options.width = 768;
        options.height = 1024;
        auto renderer = eng::SdlRenderer::create(options);
        if (!renderer) {
            state.SkipWithError("no software renderer");
            return;
        }
        director->setRenderer(std::move(renderer));
        director->getOpenGLView()->setFrameSize({768, 1024});
        director->getOpenGLView()->setDesignResolutionSize({768, 1024});
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::SdlAudio>());
        eng::UserDefault::getInstance()->setStore(std::make_unique<eng::MemoryStore>());
        eng::JniHelper::setHostBridge(std::make_unique<eng::RecordingHost>());
        ResetGlobalState();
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
    static const std::vector<Activity> activities = {
        {"dress_up", [] { return Phase_1_DRESSUP::scene(); }},
        {"hidden_objects", [] { return P2_Hidden_Obj::scene(); }},
        {"feeding_cereal", [] { return Phase_3_Flake_View::scene(); }},
        {"feeding_fruit", [] { return p3_Fruit_View::scene(); }},
        {"feeding_milk", [] { return P3_Milk_View::scene(); }},
        {"bath", [] { return P4_Bath_View::scene(); }},
        {"sick_baby_care", [] { return P5_CleanUp_view::scene(); }},
        {"sleep", [] { return Phase6_sleep_view::scene(); }},
    };
    for (const Activity& activity : activities) {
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
