// Every real scene of the game, headless, as a child meets it: the main screen, the level
// screen, the six activities (feeding in its three variants) and the bath with the shower
// running. Per scene and back-end (the null renderer: the CPU of the update and the draw
// list alone; the SDL software renderer; OpenGL when a display is there; OpenGL ES 2, the
// phone's back-end, on an EGL pbuffer, three ways side by side: `gles2_plain` decoding each
// picture when a scene asks for it and drawing quads whole, `gles2_ahead` decoding ahead,
// `gles2` decoding ahead and cutting quads to their pictures' visible rectangles; each
// GLES 2 frame ends with glFinish, so its time includes the drawing):
//  - the steady frame (after two seconds in the scene, the level screen's idle one after
//    twelve), with heap allocations per frame;
//  - `worst_ms`: the slowest frame from the one that builds the scene (coming from the
//    level screen; the main screen from the splash, the level screen from the dress-up)
//    through its first two seconds;
//  - `build_ms`: that building frame alone (a timer of the scene on show makes the next
//    one, as the game's buttons do, and the old scene is still drawn in it);
//  - `enter_ms`: the frame after it, which lets the old scene go and draws the new one;
//  - `ahead_ms`: the slowest frame of the scene before while it has the next scene's
//    images decoded ahead (the 0.8 s after a level tile is tapped; the splash's two
//    seconds but its first two frames, which build and enter the splash itself).
// The two figures of the first seconds are taken once per run of the benchmark (one scene
// change), so they are medians only across repetitions.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Activities.h"
#include "Level_screen.h"
#include "Main_Screen.h"
#include "P4_Bath_View.h"
#include "ScenePreload.h"
#include "SplashScreen.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "game_support/GameStage.h"
#include "support/AllocationCounter.h"
#include "support/Stage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using bench::Back;

struct SceneCase {
    std::string name;
    std::function<eng::Scene*()> make;
    bool fromSplash = false;  // else the scene is entered from the level screen
    std::function<void(eng::Scene*)> prepare;  // after the first two seconds, before the steady frames
    int settleFrames = 30;  // frames after that before the steady frames are measured
    int tile = 0;  // the level screen's tile that leads to the scene (0: none is tapped)
    std::function<eng::Scene*()> before;  // the scene it is entered from, when not one of those
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// A fresh director on the chosen back-end, the game's services on recording stand-ins.
struct Stage {
    explicit Stage(Back back) : back(back) {
        director = bench::freshDirector(back, "scenes bench");
        if (!director) return;
        bench::useGameStandIns();
        ready = true;
    }
    ~Stage() { eng::Director::destroyInstance(); }

    /// One frame; on GLES 2 it waits until GL has drawn it.
    void frame() {
        director->mainLoop(kFrame);
        bench::finishDrawing(back);
    }

    /// Shows the scene the way the game reaches it and times its first two seconds.
    void enter(const SceneCase& scene) {
        director->runWithScene(scene.before ? scene.before() : scene.fromSplash ? SplashScreen::scene() : Level_screen::scene());
        // The splash shows for two seconds; on the level screen a tile is tapped after half
        // a second, and its scene is built 0.8 s later (what the tap starts, as in the game).
        const int lead = scene.fromSplash ? 120 : 30;
        // These frames keep the game's 60 a second (as the runner does), so the time the
        // game has to decode ahead is the time it has when played.
        auto timedFrame = [this](double& worst) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            worst = std::max(worst, msSince(start));
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        };
        double firstFrames = 0;  // the scene before loads its own pictures in these
        for (int i = 0; i < lead; ++i) timedFrame(scene.fromSplash && i > 1 ? aheadWorstMs : firstFrames);
        if (scene.tile > 0) {
            for (const ActivityScene& next : FindActivity(scene.tile)->scenes) PrefetchScene(next.name);
            for (int i = 0; i < 48; ++i) timedFrame(aheadWorstMs);
        }
        // As in the game, a timer of the scene on show builds the next one (its images
        // decoded, its skeleton read) in one frame, and the frame after enters it.
        director->getRunningScene()->scheduleOnce("bench_next_scene", 0.0f,
                                                  [this, &scene](float) { director->replaceScene(scene.make()); });
        for (int i = 0; i < 121; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            const double ms = msSince(start);
            if (i == 0) buildMs = ms;
            if (i == 1) enterMs = ms;
            worstMs = std::max(worstMs, ms);
        }
        if (scene.prepare) scene.prepare(director->getRunningScene());
        for (int i = 0; i < scene.settleFrames; ++i) frame();
    }

    eng::Director* director = nullptr;
    bool ready = false;
    Back back;
    double buildMs = 0;
    double enterMs = 0;
    double aheadWorstMs = 0;
    double worstMs = 0;
};

void showerOn(eng::Scene* scene) { bench::turnShowerOn(dynamic_cast<P4_Bath_View*>(scene->getChildren().front())); }

/// The front screens, every scene of the activity table (entered from the level screen, its
/// tile tapped) and the bath once more with the shower running.
const std::vector<SceneCase>& sceneCases() {
    static const std::vector<SceneCase> cases = [] {
        std::vector<SceneCase> list = {
            {"main_screen", [] { return Main_Screen::scene(); }, true, nullptr, 30, 0, nullptr},
            // Left alone, the level screen's tiles start to wobble: its idle frame is the one
            // to measure. It is entered from an activity (its buttons lead back at once).
            {"level_screen", [] { return Level_screen::scene(); }, false, nullptr, 600, 0,
             [] { return FindActivity(kDressUp)->scenes.front().make(); }},
        };
        for (const Activity& activity : Activities()) {
            for (size_t v = 0; v < activity.scenes.size(); ++v) {
                const auto make = activity.scenes[v].make;
                list.push_back({"", make, false, nullptr, 30, activity.number, nullptr});
                list.back().name = bench::sceneCaseName(activity, v);
                if (activity.number == kBath) {
                    list.push_back(list.back());
                    list.back().name += "_shower";
                    list.back().prepare = showerOn;
                }
            }
        }
        return list;
    }();
    return cases;
}

void BM_Scene(benchmark::State& state, const SceneCase& scene, Back back) {
    Stage stage(back);
    if (!stage.ready) {
        state.SkipWithError("the back-end could not start");
        return;
    }
    stage.enter(scene);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) stage.frame();
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) / frames;
    state.counters["quads"] = static_cast<double>(stage.director->lastDrawList().quadCount());
    state.counters["build_ms"] = stage.buildMs;
    state.counters["enter_ms"] = stage.enterMs;
    state.counters["ahead_ms"] = stage.aheadWorstMs;
    state.counters["worst_ms"] = stage.worstMs;
}

}  // namespace

int main(int argc, char** argv) {
    bench::installSdlAllocationCounter();
    // See sdl_draw_bench: keep freed memory so Mesa's per-frame buffers are not faulted in anew.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<std::pair<const char*, Back>> backs = {{"null", Back::Null}, {"software", Back::Software}};
    if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        backs.push_back({"opengl", Back::OpenGL});
    } else {
        std::fprintf(stderr, "no DISPLAY: OpenGL cases left out (bench/run.sh starts Xvfb for them)\n");
    }
    if (bench::gles2Available()) {
        backs.push_back({"gles2_plain", Back::Gles2Plain});
        backs.push_back({"gles2_ahead", Back::Gles2Ahead});
        backs.push_back({"gles2", Back::Gles2});
    } else {
        std::fprintf(stderr, "no EGL pbuffer: GLES 2 cases left out\n");
    }
    for (const SceneCase& scene : sceneCases()) {
        for (const auto& [name, back] : backs) {
            benchmark::RegisterBenchmark((std::string("BM_Scene/") + scene.name + "/" + name).c_str(), BM_Scene, scene,
                                         back)
                ->Unit(back == Back::Null ? benchmark::kMicrosecond : benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
