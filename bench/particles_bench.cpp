// Cost of one particle system at 200 live particles per frame: the simulation step, the
// draw list it fills, and a whole director frame on the null renderer, with the heap
// allocations per frame (a steady system allocates nothing).
#include <benchmark/benchmark.h>

#include <vector>

#include "base/Log.h"
#include "base/Random.h"
#include "particles/ParticleSystem.h"
#include "render/DrawList.h"
#include "render/NullRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "support/AllocationCounter.h"

namespace {

// Times one spray at three depths: a bare emitter stepped by itself, one system's visit into a
// draw list with or without its update, and whole director frames. The description from spray()
// feeds the emitter and the system alike, and Stage builds the director, scene and system for the
// last two depths. Warm-up comes first, then the allocation count is read just ahead of the loop
// and compared right after it, so setup stays out of the figures.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLive = 200;

// `before` has to be read directly ahead of the timed loop. kAvgIterations makes the library
// divide the difference by the iteration count: 600 allocations over 300 iterations show as 2.
void countAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// A continuous spray that keeps about kLive particles alive (kLive per second, 1 s lives),
// with every varied value in use.
eng::ParticleDescription spray(eng::EmitterMode mode) {
    eng::ParticleDescription d;
    d.mode = mode;
    d.maxParticles = kLive;
    d.lifespan = 1.0f;
    // 200 * 1.05 gives 210 births a second, or 3.5 per frame, against about 200 particles expiring
    // in that time; maxParticles caps the surplus.
    d.emissionRate = kLive * 1.05f;  // a little over, so the pool stays full
    d.angle = 90;
    d.angleVariance = 180;
    d.speed = 200;
    d.speedVariance = 60;
    d.gravity = {0, -300};
    d.radialAcceleration = 20;
    d.tangentialAcceleration = 10;
    d.maxRadius = 10;
    d.minRadius = 120;
    d.rotatePerSecond = 90;
    d.sourcePositionVariance = {8, 8};
    d.startSize = 24;
    d.startSizeVariance = 8;
    d.finishSize = 8;
    d.rotationEnd = 360;
    d.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
    d.finishColor = {1, 0.5f, 0.2f, 0};
    return d;
}

void BM_EmitterStep(benchmark::State& state) {
    eng::seedRandom(1);
    eng::ParticleEmitter emitter(spray(static_cast<eng::EmitterMode>(state.range(0))));
    // 120 steps are 2 s, two whole lifespans, so the pool has filled and its first particles have
    // been replaced before counting starts.
    for (int i = 0; i < 120; ++i) emitter.update(kFrame);
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        emitter.update(kFrame);
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    countAllocations(state, before);
    state.counters["live"] = static_cast<double>(emitter.particleCount());
}
BENCHMARK(BM_EmitterStep)->Arg(0)->Arg(1)->ArgName("radiusMode");

// Holds plain pointers into the scene tree and deletes neither of them; they must not be used once
// the director is gone.
struct Stage {
    eng::Scene* scene = nullptr;
    eng::ParticleSystem* system = nullptr;

    Stage() {
        eng::setLogSink([](const std::string&) {});
        eng::seedRandom(1);
        eng::Director::destroyInstance();
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        director->getOpenGLView()->setFrameSize({768, 1024});
        director->getOpenGLView()->setDesignResolutionSize({768, 1024});
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        eng::Texture2D* dot = director->getTextureCache().addPixels("bench-dot", white.data(), 16, 16);
        scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        system = eng::ParticleSystem::createWithDescription(spray(eng::EmitterMode::Gravity));
        system->setTexture(dot);
        system->setPosition(384, 512);
        // An uneven scale and an offset position keep the system's transform from being the
        // identity.
        system->setScale(1.2f, 0.9f);
        layer->addChild(system);
        director->runWithScene(scene);
        for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);
    }
    ~Stage() {
        // The director goes while the silent log sink is still in place, so messages from the
        // teardown stay out of the benchmark output.
        eng::Director::destroyInstance();
        eng::setLogSink({});
    }
};

void BM_SystemDrawList(benchmark::State& state) {
    Stage stage;
    eng::DrawList list;
    // A first visit outside the measured part lets the list's buffers grow to their working size.
    stage.system->visit(list, eng::AffineTransform::identity());
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // Without the clear, quads would pile up from one iteration to the next; with it, the quad
        // count read after the loop is that of a single frame.
        list.clear();
        stage.system->visit(list, eng::AffineTransform::identity());
        benchmark::DoNotOptimize(list.vertices().data());
    }
    countAllocations(state, before);
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_SystemDrawList);

void BM_SystemUpdateAndDrawList(benchmark::State& state) {
    Stage stage;
    eng::DrawList list;
    stage.system->visit(list, eng::AffineTransform::identity());
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // The director's loop does not run here, so the system advances by this direct call alone,
        // one step per iteration.
        stage.system->update(kFrame);
        list.clear();
        stage.system->visit(list, eng::AffineTransform::identity());
        benchmark::DoNotOptimize(list.vertices().data());
    }
    countAllocations(state, before);
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_SystemUpdateAndDrawList);

// The whole frame: scheduler, update, draw list and the null back-end.
void BM_DirectorFrame(benchmark::State& state) {
    Stage stage;
    // Fetched after Stage, whose constructor destroys any earlier director and sets up this one.
    eng::Director* director = eng::Director::getInstance();
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) director->mainLoop(kFrame);
    countAllocations(state, before);
    state.counters["quads"] = static_cast<double>(director->lastDrawList().quadCount());
}
BENCHMARK(BM_DirectorFrame);

}  // namespace

BENCHMARK_MAIN();
