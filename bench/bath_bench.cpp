// The heaviest frame of the game: the bath with the shower running and all the foam on the
// baby (200 soap and 50 shampoo foam sprites, 30 drops, the skeleton, two shower sprays and
// the room). Measured as the engine runs it (update, timers, actions, the draw list, and
// the drawing on the null renderer, the SDL software renderer and OpenGL; and on GLES 2, the
// phone's back-end, on an EGL pbuffer with each frame finished by glFinish, its quads drawn
// whole (`gles2_whole`) and cut to their pictures' visible rectangles (`gles2`), side by
// side), beside a flat
// loop that moves the same particles and builds the same quads from plain arrays and hands
// them to the same back-end: the limit. Counters: quads, draw commands, live particles and
// heap allocations per frame.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Character.h"
#include "P4_Bath_View.h"
#include "particles/ParticleSystem.h"
#include "render/DrawList.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "game_support/GameStage.h"
#include "support/AllocationCounter.h"
#include "support/Stage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr eng::Color4B kClear{30, 30, 40, 255};

using bench::Back;

/// The same quads and particles as plain arrays: each sprite quad as its corner and two
/// edge vectors (its world transform applied to the unit square), each particle with a
/// velocity and a life; a frame moves the particles, rebuilds every quad and adds it.
class FlatBath {
public:
    explicit FlatBath(const eng::DrawList& list, const eng::Texture2D* particleTexture) {
        for (const eng::DrawCommand& cmd : list.commands()) {
            if (cmd.kind != eng::DrawCommand::Kind::Quads) continue;
            for (uint32_t q = 0; q < cmd.quadCount; ++q) {
                const eng::Vertex* v = &list.vertices()[(cmd.firstQuad + q) * 4];
                Quad quad{cmd.texture, cmd.blend, {v[0].x, v[0].y}, {v[1].x - v[0].x, v[1].y - v[0].y},
                          {v[3].x - v[0].x, v[3].y - v[0].y}, {}, v[0].color, cmd.texture == particleTexture};
                for (int i = 0; i < 4; ++i) quad.uv[i] = {v[i].u, v[i].v};
                if (quad.particle) {
                    // Each spray particle flies from where it is now, down and out, for a second.
                    const float n = static_cast<float>(m_particles.size());
                    m_particles.push_back({quad.origin, {std::sin(n) * 80.0f, -300.0f}, 0.2f + std::fmod(n * 0.37f, 0.8f)});
                    quad.particleIndex = static_cast<int>(m_particles.size()) - 1;
                }
                m_quads.push_back(quad);
            }
        }
    }

    void frame(eng::DrawList& out, float dt) {
        for (Particle& p : m_particles) {
            p.life -= dt;
            if (p.life <= 0) {
                p.life += 1.0f;
                p.position = p.start;
            }
            p.velocity.y -= 200.0f * dt;
            p.position = p.position + p.velocity * dt;
        }
        out.clear();
        eng::Vertex corners[4];
        for (const Quad& q : m_quads) {
            const eng::Vec2 o = q.particle ? m_particles[static_cast<size_t>(q.particleIndex)].position : q.origin;
            const eng::Vec2 at[4] = {o, o + q.ex, o + q.ex + q.ey, o + q.ey};
            for (int i = 0; i < 4; ++i) corners[i] = {at[i].x, at[i].y, q.uv[i].x, q.uv[i].y, q.color};
            out.addQuad(q.texture, q.blend, corners);
        }
    }

    size_t particleCount() const { return m_particles.size(); }

private:
    struct Quad {
        const eng::Texture2D* texture;
        eng::BlendMode blend;
        eng::Vec2 origin, ex, ey;
        eng::Vec2 uv[4];
        eng::Color4B color;
        bool particle;
        int particleIndex = -1;
    };
    struct Particle {
        eng::Vec2 start;
        eng::Vec2 velocity;
        float life;
        eng::Vec2 position = start;
    };
    std::vector<Quad> m_quads;
    std::vector<Particle> m_particles;
};

/// A fresh director on the chosen back-end with the bath running, the shower on and every
/// soap and shampoo foam sprite painted.
struct BathStage {
    explicit BathStage(Back back) : back(back) {
        director = bench::freshDirector(back, "bath bench", &sdl);
        if (!director) return;
        bench::useGameStandIns();

        director->runWithScene(P4_Bath_View::scene());
        director->mainLoop(kFrame);
        bath = dynamic_cast<P4_Bath_View*>(director->getRunningScene()->getChildren().front());
        if (!bath) return;
        bench::turnShowerOn(bath);
        for (int i = 0; i < 120; ++i) step();  // the sprays fill up
        ready = bath->shower_left && bath->shower_right;
    }
    ~BathStage() { eng::Director::destroyInstance(); }

    /// One frame; the foam is kept from fading away (the shower's fade tick still runs).
    void step() {
        bath->foam_fade = 255;
        director->mainLoop(kFrame);
        bench::finishDrawing(back);  // the frame's time includes the drawing
    }

    size_t liveParticles() const {
        return bath->shower_left->getParticleCount() + bath->shower_right->getParticleCount();
    }

    void setCounters(benchmark::State& state, uint64_t allocations, const eng::DrawList& list, size_t particles) const {
        const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["quads"] = static_cast<double>(list.quadCount());
        state.counters["commands"] = static_cast<double>(list.commands().size());
        state.counters["particles"] = static_cast<double>(particles);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    }

    eng::Director* director = nullptr;
    eng::SdlRenderer* sdl = nullptr;
    P4_Bath_View* bath = nullptr;
    bool ready = false;
    Back back;
};

/// The engine's frame: actions, timers, the skeleton, the sprays, the draw list and the
/// drawing on the chosen back-end.
void BM_BathFrame(benchmark::State& state, Back back) {
    BathStage stage(back);
    if (!stage.ready) {
        state.SkipWithError("the bath could not start on this back-end");
        return;
    }
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) stage.step();
    stage.setCounters(state, bench::allocationCount() - before, stage.director->lastDrawList(), stage.liveParticles());
}

/// Only the tree walk into the draw list (nothing moves between walks).
void BM_BathBuildDrawList(benchmark::State& state) {
    BathStage stage(Back::Null);
    if (!stage.ready) {
        state.SkipWithError("the bath could not start");
        return;
    }
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        stage.director->buildDrawList();
        benchmark::DoNotOptimize(stage.director->lastDrawList().vertices().data());
    }
    stage.setCounters(state, bench::allocationCount() - before, stage.director->lastDrawList(), stage.liveParticles());
}

/// The limit: the same quads and particles from flat arrays, drawn by the same back-end.
void BM_FlatBathFrame(benchmark::State& state, Back back) {
    BathStage stage(back);
    if (!stage.ready) {
        state.SkipWithError("the bath could not start on this back-end");
        return;
    }
    FlatBath flat(stage.director->lastDrawList(), stage.bath->shower_left->getTexture());
    eng::DrawList list;
    for (int i = 0; i < 30; ++i) flat.frame(list, kFrame);
    if (list.quadCount() != stage.director->lastDrawList().quadCount()) {
        state.SkipWithError("the flat loop draws another number of quads");
        return;
    }
    const eng::Size design{768, 1024};
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        flat.frame(list, kFrame);
        if (stage.sdl) stage.sdl->render(list, design, kClear);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    stage.setCounters(state, bench::allocationCount() - before, list, flat.particleCount());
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
    for (const auto& [name, back] : backs) {
        const bool cpuOnly = back == Back::Null;
        benchmark::RegisterBenchmark((std::string("BM_BathFrame/") + name).c_str(), BM_BathFrame, back)
            ->Unit(cpuOnly ? benchmark::kMicrosecond : benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_FlatBathFrame/") + name).c_str(), BM_FlatBathFrame, back)
            ->Unit(cpuOnly ? benchmark::kMicrosecond : benchmark::kMillisecond)
            ->UseRealTime();
    }
    if (bench::gles2Available()) {
        for (const auto& [name, back] : {std::pair{"gles2_whole", Back::Gles2Ahead}, std::pair{"gles2", Back::Gles2}})
            benchmark::RegisterBenchmark((std::string("BM_BathFrame/") + name).c_str(), BM_BathFrame, back)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    } else {
        std::fprintf(stderr, "no EGL pbuffer: GLES 2 cases left out\n");
    }
    benchmark::RegisterBenchmark("BM_BathBuildDrawList/null", BM_BathBuildDrawList)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
