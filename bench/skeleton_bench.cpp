// Cost of the baby skeleton per frame: one and ten SkeletonAnimation nodes playing the
// idle loop (update, then pose and quads into the draw list), posing alone, a whole
// director frame on the null renderer, and loading Baby.json with its atlas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/DrawList.h"
#include "render/NullRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "skeleton/Skeleton.h"
#include "support/AllocationCounter.h"
#include "support/Stage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Stage {
    eng::Scene* scene = nullptr;
    std::vector<eng::SkeletonAnimation*> babies;

    explicit Stage(int count, const char* animation = "Ideal") {
        eng::setLogSink([](const std::string&) {});
        eng::FileUtils::instance().setSearchPaths({bench::resourcesDir()});
        eng::Director::destroyInstance();
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        director->getOpenGLView()->setFrameSize({768, 1024});
        director->getOpenGLView()->setDesignResolutionSize({768, 1024});
        scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < count; ++i) {
            eng::SkeletonAnimation* baby = eng::SkeletonAnimation::create("Baby.json", "Baby.atlas", 1.0f);
            baby->setPosition(80.0f + 60 * i, 10);
            baby->setScale(0.5f);
            baby->setAnimation(0, animation, true);
            baby->update(0.13f * i);  // not all in step
            layer->addChild(baby);
            babies.push_back(baby);
        }
        director->runWithScene(scene);
        director->mainLoop(kFrame);
    }
    ~Stage() {
        eng::Director::destroyInstance();
        eng::setLogSink({});
    }
};

// Update every skeleton, then draw them all into one list: what a frame costs.
void BM_SkeletonUpdateAndDraw(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)), state.range(1) ? "Clap" : "Ideal");
    if (!stage.babies.front()->isLoaded()) {
        state.SkipWithError("Baby.json not found");
        return;
    }
    eng::DrawList list;
    for (int i = 0; i < 10; ++i) {  // warm the list's storage
        list.clear();
        for (auto* b : stage.babies) b->visit(list, eng::AffineTransform::identity());
    }
    const uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        for (auto* b : stage.babies) b->update(kFrame);
        list.clear();
        for (auto* b : stage.babies) b->visit(list, eng::AffineTransform::identity());
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkeletonUpdateAndDraw)->Args({1, 0})->Args({10, 0})->Args({1, 1})->Args({10, 1})->ArgNames({"babies", "clap"});

// Posing alone (apply the track, world transforms), without the draw list.
void BM_SkeletonPose(benchmark::State& state) {
    Stage stage(1);
    eng::SkeletonAnimation* baby = stage.babies.front();
    for (auto _ : state) {
        baby->update(kFrame);
        benchmark::DoNotOptimize(baby->pose());
    }
}
BENCHMARK(BM_SkeletonPose);

// A whole director frame with ten babies: scheduler, updates, draw list, null back-end.
void BM_DirectorFrameTenBabies(benchmark::State& state) {
    Stage stage(10);
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) director->mainLoop(kFrame);
    state.counters["quads"] = static_cast<double>(director->lastDrawList().quadCount());
}
BENCHMARK(BM_DirectorFrameTenBabies);

// Reading Baby.json and Baby.atlas (a Character's creation).
void BM_SkeletonLoad(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    eng::FileUtils::instance().setSearchPaths({bench::resourcesDir()});
    eng::NullRenderer renderer;
    eng::TextureCache textures(renderer);
    for (auto _ : state) benchmark::DoNotOptimize(eng::loadSkeleton("Baby.json", "Baby.atlas", 1.0f, textures));
    eng::setLogSink({});
}
BENCHMARK(BM_SkeletonLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
