// The benchmark scene drawn for real through the SDL back-end: on the software renderer
// (headless, into memory) and on OpenGL (a window; run under Xvfb by bench/run.sh), each
// beside a hand-written SDL loop that submits the same vertices, prepared once, with the
// same calls. Counters: SDL draw calls per frame (geometry path: one per texture or blend
// change in draw order; copy path: one per quad), and heap allocations per frame, ours
// (operator new) and SDL's own (SDL_malloc).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/Texture2D.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "support/AllocationCounter.h"
#include "support/BenchScene.h"

namespace {

using eng::QuadSubmission;

struct Backend {
    const char* name;
    bool headless;
    const char* driver;  // window render driver
    QuadSubmission submission;
    bool smoothTurns = true;
};

constexpr eng::Color4B kClear{30, 30, 40, 255};

struct SdlFixture {
    SdlFixture(const Backend& backend, int sprites) {
        eng::Director::destroyInstance();
        director = eng::Director::getInstance();
        eng::SdlRendererOptions options;
        options.headless = backend.headless;
        options.width = 768;
        options.height = 1024;
        options.vsync = false;
        options.resizable = false;
        options.driver = backend.driver ? backend.driver : "";
        options.submission = backend.submission;
        options.smoothTurns = backend.smoothTurns;
        options.title = "bench";
        auto made = eng::SdlRenderer::create(options);
        if (!made) return;
        renderer = made.get();
        director->setRenderer(std::move(made));
        director->getOpenGLView()->setDesignResolutionSize(bench::kDesign);
        scene = std::make_unique<bench::BenchScene>(sprites);
        for (int i = 0; i < 10; ++i) director->mainLoop(bench::kFrame);
    }
    ~SdlFixture() {
        scene.reset();
        eng::Director::destroyInstance();
    }
    void setCounters(benchmark::State& state, uint64_t news, uint64_t sdlAllocs) const {
        const eng::SdlFrameStats& stats = renderer->lastFrameStats();
        const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["draw_calls"] = stats.drawCalls();
        state.counters["geometry_calls"] = stats.geometryCalls;
        state.counters["copy_calls"] = stats.copyCalls;
        state.counters["calls_per_quad"] = static_cast<double>(stats.drawCalls()) / std::max<uint32_t>(1, stats.quads);
        state.counters["commands"] = static_cast<double>(director->lastDrawList().commands().size());
        state.counters["allocs_per_frame"] = static_cast<double>(news) / frames;
        state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocs) / frames;
    }

    eng::Director* director = nullptr;
    eng::SdlRenderer* renderer = nullptr;
    std::unique_ptr<bench::BenchScene> scene;
};

/// The same list submitted by hand: vertices converted and copy placements worked out
/// once, then each frame only the SDL calls the back-end would make.
class HandSubmitter {
public:
    HandSubmitter(SDL_Renderer* renderer, const eng::DrawList& list, QuadSubmission submission, bool smoothTurns, int outW,
                  int outH)
        : m_renderer(renderer), m_copy(submission == QuadSubmission::Copy) {
        eng::PixelMapping map;
        map.scaleX = static_cast<float>(outW) / bench::kDesign.width;
        map.scaleY = static_cast<float>(outH) / bench::kDesign.height;
        map.designHeight = bench::kDesign.height;
        for (const eng::DrawCommand& cmd : list.commands()) {
            if (cmd.kind != eng::DrawCommand::Kind::Quads) continue;
            SDL_Texture* texture = eng::SdlRenderer::sdlTexture(cmd.texture->backend());
            Batch batch{texture, {}};
            for (uint32_t q = 0; q < cmd.quadCount; ++q) {
                const eng::Vertex* quad = &list.vertices()[(cmd.firstQuad + q) * 4];
                eng::CopyPlan plan;
                if (m_copy && eng::planCopy(quad, map, cmd.texture->width(), cmd.texture->height(), plan) == eng::CopyFit::Copy) {
                    // Smooth turns: turned copies sample smoothly, upright ones nearest.
                    const bool smooth = smoothTurns && plan.angle != 0;
                    m_copies.push_back({texture, plan, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, smoothTurns});
                    continue;
                }
                for (int i = 0; i < 4; ++i) {
                    const eng::Vertex& v = quad[i];
                    batch.vertices.push_back({map.apply(v.x, v.y), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
                }
            }
            if (!batch.vertices.empty()) m_batches.push_back(std::move(batch));
        }
        size_t most = 0;
        for (const Batch& b : m_batches) most = std::max(most, b.vertices.size() / 4);
        for (size_t q = 0; q < most; ++q) {
            const int base = static_cast<int>(q * 4);
            m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }

    void frame() {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, kClear.r, kClear.g, kClear.b, kClear.a);
        SDL_RenderClear(m_renderer);
        for (const Copy& c : m_copies) {
            if (c.switchScale) {
                SDL_ScaleMode current;
                SDL_GetTextureScaleMode(c.texture, &current);
                if (current != c.scale) {
                    SDL_RenderFlush(m_renderer);  // SDL reads the mode when it runs the queue
                    SDL_SetTextureScaleMode(c.texture, c.scale);
                }
            }
            SDL_SetTextureColorMod(c.texture, c.plan.color.r, c.plan.color.g, c.plan.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.plan.color.a);
            if (c.plan.angle == 0 && c.plan.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(m_renderer, c.texture, &c.plan.src, &c.plan.dst);
            } else {
                SDL_RenderCopyExF(m_renderer, c.texture, &c.plan.src, &c.plan.dst, c.plan.angle, nullptr, c.plan.flip);
            }
        }
        for (const Batch& b : m_batches) {
            SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(m_renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               m_indices.data(), static_cast<int>(b.vertices.size() / 4 * 6));
        }
        SDL_RenderPresent(m_renderer);
    }

private:
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
    };
    struct Copy {
        SDL_Texture* texture;
        eng::CopyPlan plan;
        SDL_ScaleMode scale;
        bool switchScale;
    };
    SDL_Renderer* m_renderer;
    bool m_copy;
    std::vector<Batch> m_batches;
    std::vector<Copy> m_copies;
    std::vector<int> m_indices;
};

/// The back-end drawing the frame's list (the list stays as it is).
void BM_SdlDraw(benchmark::State& state, Backend backend) {
    SdlFixture f(backend, static_cast<int>(state.range(0)));
    if (!f.renderer) {
        state.SkipWithError("the renderer could not start");
        return;
    }
    const eng::DrawList& list = f.director->lastDrawList();
    const uint64_t news = bench::allocationCount(), sdl = bench::sdlAllocationCount();
    for (auto _ : state) f.renderer->render(list, bench::kDesign, kClear);
    f.setCounters(state, bench::allocationCount() - news, bench::sdlAllocationCount() - sdl);
}

/// The hand-written limit of the same drawing.
void BM_HandSdl(benchmark::State& state, Backend backend) {
    SdlFixture f(backend, static_cast<int>(state.range(0)));
    if (!f.renderer) {
        state.SkipWithError("the renderer could not start");
        return;
    }
    const eng::Size out = f.renderer->outputSize();
    HandSubmitter hand(f.renderer->sdlRenderer(), f.director->lastDrawList(), f.renderer->submission(),
                       backend.headless && backend.smoothTurns, static_cast<int>(out.width), static_cast<int>(out.height));
    hand.frame();
    const uint64_t news = bench::allocationCount(), sdl = bench::sdlAllocationCount();
    for (auto _ : state) hand.frame();
    f.setCounters(state, bench::allocationCount() - news, bench::sdlAllocationCount() - sdl);
}

/// A whole frame: actions, timers, the draw list and the drawing.
void BM_SdlFrame(benchmark::State& state, Backend backend) {
    SdlFixture f(backend, static_cast<int>(state.range(0)));
    if (!f.renderer) {
        state.SkipWithError("the renderer could not start");
        return;
    }
    const uint64_t news = bench::allocationCount(), sdl = bench::sdlAllocationCount();
    for (auto _ : state) f.director->mainLoop(bench::kFrame);
    f.setCounters(state, bench::allocationCount() - news, bench::sdlAllocationCount() - sdl);
}

}  // namespace

int main(int argc, char** argv) {
    bench::installSdlAllocationCounter();
    // NOTE: Mesa's software GL frees large per-frame buffers; whether glibc then gives the
    // memory back to the system (and faults it in again next frame) depends on what else
    // happens to lie at the top of the heap, which made the same calls differ twofold
    // between cases. Keeping freed memory takes that layout accident out of the figures.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<Backend> backends = {{"software", true, nullptr, QuadSubmission::Auto},
                                     {"software_nearest", true, nullptr, QuadSubmission::Auto, false},
                                     {"software_geometry", true, nullptr, QuadSubmission::Geometry}};
    if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Held for the whole run: each case opening and closing the whole video subsystem
        // (and the X connection with it) sometimes fails to get it back.
        backends.push_back({"opengl", false, "opengl", QuadSubmission::Auto});
        backends.push_back({"opengl_copy", false, "opengl", QuadSubmission::Copy});
    } else {
        std::fprintf(stderr, "no DISPLAY: OpenGL cases left out (bench/run.sh starts Xvfb for them)\n");
    }
    using Fn = void (*)(benchmark::State&, Backend);
    const std::pair<const char*, Fn> kinds[] = {{"BM_SdlDraw", BM_SdlDraw}, {"BM_HandSdl", BM_HandSdl}, {"BM_SdlFrame", BM_SdlFrame}};
    for (const Backend& backend : backends)
        for (const auto& [kind, fn] : kinds) {
            auto* b = benchmark::RegisterBenchmark((std::string(kind) + "/" + backend.name).c_str(), fn, backend);
            for (int n : {100, 300, 1000, 3000}) b->Arg(n);
            b->ArgName("sprites")->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
