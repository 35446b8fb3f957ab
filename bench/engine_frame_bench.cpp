// What one engine frame costs on the CPU with the drawing left out (the null renderer):
// N sprites in nested nodes with mixed z-orders, four textures, actions and timers, turned
// into the draw list; beside the hand-written loop that builds the same vertices from flat
// arrays (the limit). Counters: quads, draw commands (texture or blend changes in draw
// order) and heap allocations per steady frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "support/AllocationCounter.h"
#include "support/BenchScene.h"

namespace {

using bench::BenchScene;

/// A fresh director on the null renderer with the benchmark scene running.
struct NullFixture {
    explicit NullFixture(int sprites) {
        eng::Director::destroyInstance();
        director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        director->getOpenGLView()->setDesignResolutionSize(bench::kDesign);
        scene = std::make_unique<BenchScene>(sprites);
    }
    ~NullFixture() {
        scene.reset();
        eng::Director::destroyInstance();
    }
    /// Runs both the engine and the flat loop for one frame from the same state and checks
    /// that they draw the same thing.
    bool verify(benchmark::State& state) {
        director->mainLoop(bench::kFrame);
        eng::DrawList flat;
        scene->flatFrame(flat);
        std::string why;
        if (!BenchScene::sameDrawing(director->lastDrawList(), flat, why)) {
            state.SkipWithError(("the flat loop draws something else: " + why).c_str());
            return false;
        }
        return true;
    }
    void setCounters(benchmark::State& state, uint64_t allocations) const {
        const eng::DrawList& list = director->lastDrawList();
        state.counters["quads"] = static_cast<double>(list.quadCount());
        state.counters["commands"] = static_cast<double>(list.commands().size());
        state.counters["actions"] = scene->spinningCount();
        state.counters["timers"] = scene->timerCount();
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.SetItemsProcessed(state.iterations() * scene->spriteCount());
    }

    eng::Director* director = nullptr;
    std::unique_ptr<BenchScene> scene;
};

void warmUp(eng::Director* director) {
    for (int i = 0; i < 30; ++i) director->mainLoop(bench::kFrame);
}

/// The whole frame: actions, timers, the draw list, the (null) renderer, the pool.
void BM_EngineFrame(benchmark::State& state) {
    NullFixture f(static_cast<int>(state.range(0)));
    if (!f.verify(state)) return;
    warmUp(f.director);
    const bool trace = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
    bench::setAllocationTrace(trace);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) f.director->mainLoop(bench::kFrame);
    const uint64_t allocations = bench::allocationCount() - before;
    bench::setAllocationTrace(false);
    f.setCounters(state, allocations);
}

/// The hand-written limit of the whole frame: turn, tint and build from flat arrays.
void BM_FlatFrame(benchmark::State& state) {
    NullFixture f(static_cast<int>(state.range(0)));
    if (!f.verify(state)) return;
    eng::DrawList list;
    for (int i = 0; i < 30; ++i) f.scene->flatFrame(list);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        f.scene->flatFrame(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    f.setCounters(state, bench::allocationCount() - before);
}

/// Only the tree walk into the draw list (transforms cached where nothing moved).
void BM_BuildDrawList(benchmark::State& state) {
    NullFixture f(static_cast<int>(state.range(0)));
    if (!f.verify(state)) return;
    warmUp(f.director);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        f.director->buildDrawList();
        benchmark::DoNotOptimize(f.director->lastDrawList().vertices().data());
    }
    f.setCounters(state, bench::allocationCount() - before);
}

/// The hand-written limit of the walk alone.
void BM_FlatBuild(benchmark::State& state) {
    NullFixture f(static_cast<int>(state.range(0)));
    if (!f.verify(state)) return;
    eng::DrawList list;
    for (int i = 0; i < 30; ++i) f.scene->flatFrame(list, false);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        f.scene->flatFrame(list, false);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    f.setCounters(state, bench::allocationCount() - before);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 300, 1000, 3000}) b->Arg(n);
    b->ArgName("sprites")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EngineFrame)->Apply(sizes);
BENCHMARK(BM_FlatFrame)->Apply(sizes);
BENCHMARK(BM_BuildDrawList)->Apply(sizes);
BENCHMARK(BM_FlatBuild)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    bench::installSdlAllocationCounter();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
