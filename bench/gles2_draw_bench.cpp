// The benchmark scene drawn through the GLES 2 back-end, on Mesa through EGL without a
// display (bench/run.sh shows it beside the SDL OpenGL figures of sdl_draw_bench, which
// needs Xvfb). Each frame ends with glFinish, so the figure is the drawing itself and not
// only the queueing of it. Counters: GL draw calls per frame (one per texture or blend
// change in draw order), texture uploads in the steady frame (none), heap allocations.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <malloc.h>

#include <memory>

#include "render/egl/EglPbufferSurface.h"
#include "render/gles2/Gles2Renderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "support/AllocationCounter.h"
#include "support/BenchScene.h"

namespace {

constexpr eng::Color4B kClear{30, 30, 40, 255};

struct Gles2Fixture {
    explicit Gles2Fixture(int sprites) {
        eng::Director::destroyInstance();
        director = eng::Director::getInstance();
        auto surface = eng::EglPbufferSurface::create(768, 1024);
        if (!surface) return;
        auto made = eng::Gles2Renderer::create(std::move(surface));
        if (!made) return;
        renderer = made.get();
        director->setRenderer(std::move(made));
        director->getOpenGLView()->setDesignResolutionSize(bench::kDesign);
        scene = std::make_unique<bench::BenchScene>(sprites);
        for (int i = 0; i < 10; ++i) director->mainLoop(bench::kFrame);
        glFinish();
    }
    ~Gles2Fixture() {
        scene.reset();
        eng::Director::destroyInstance();
    }
    void setCounters(benchmark::State& state, uint64_t news) const {
        const eng::Gles2FrameStats& stats = renderer->lastFrameStats();
        const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["quads"] = stats.quads;
        state.counters["uploads"] = stats.textureUploads;
        state.counters["commands"] = static_cast<double>(director->lastDrawList().commands().size());
        state.counters["allocs_per_frame"] = static_cast<double>(news) / frames;
        state.counters["gl_errors"] = static_cast<double>(renderer->glErrorCount());
    }

    eng::Director* director = nullptr;
    eng::Gles2Renderer* renderer = nullptr;
    std::unique_ptr<bench::BenchScene> scene;
};

/// The back-end drawing the frame's list (the list stays as it is).
void BM_Gles2Draw(benchmark::State& state) {
    Gles2Fixture f(static_cast<int>(state.range(0)));
    if (!f.renderer) {
        state.SkipWithError("GLES 2 through EGL could not start");
        return;
    }
    const eng::DrawList& list = f.director->lastDrawList();
    const uint64_t news = bench::allocationCount();
    for (auto _ : state) {
        f.renderer->render(list, bench::kDesign, kClear);
        glFinish();
    }
    f.setCounters(state, bench::allocationCount() - news);
}

/// A whole frame: actions, timers, the draw list and the drawing.
void BM_Gles2Frame(benchmark::State& state) {
    Gles2Fixture f(static_cast<int>(state.range(0)));
    if (!f.renderer) {
        state.SkipWithError("GLES 2 through EGL could not start");
        return;
    }
    const uint64_t news = bench::allocationCount();
    for (auto _ : state) {
        f.director->mainLoop(bench::kFrame);
        glFinish();
    }
    f.setCounters(state, bench::allocationCount() - news);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 300, 1000, 3000}) b->Arg(n);
    b->ArgName("sprites")->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Gles2Draw)->Apply(sizes);
BENCHMARK(BM_Gles2Frame)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    bench::installSdlAllocationCounter();
    mallopt(M_TRIM_THRESHOLD, 256 << 20);  // as sdl_draw_bench: Mesa's per-frame buffers stay mapped
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
