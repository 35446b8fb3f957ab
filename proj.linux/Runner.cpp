#include "Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/AudioEngine.h"
#include "audio/sdl/SdlAudio.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/Device.h"
#include "platform/JniHelper.h"
#include "platform/TraceHost.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"

namespace runner {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr eng::Size kDesignSize{768, 1024};
constexpr uint64_t kDefaultHeadlessFrames = 600;  // 10 s
constexpr uint64_t kFramesAfterScript = 120;      // let the last touch play out
constexpr uint64_t kSceneShotDelay = 30;          // half a second into each scene

/// Content folders: ./Resources when run from the repository, else the one beside the
/// executable's build tree, else the source tree's.
std::vector<std::string> contentFolders() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    auto add = [&](const fs::path& dir) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return;
        const std::string path = fs::weakly_canonical(dir, ec).string();
        for (const auto& known : folders)
            if (known == path) return;
        folders.push_back(path);
    };
    add("Resources");
    if (char* base = SDL_GetBasePath()) {
        add(fs::path(base) / "../../../Resources");
        SDL_free(base);
    }
#ifdef BABY_SOURCE_DIR
    add(fs::path(BABY_SOURCE_DIR) / "Resources");
#endif
    if (folders.empty()) folders.push_back("Resources");
    return folders;
}

std::string defaultStorePath() {
    char* dir = SDL_GetPrefPath("larkspur", "baby_game");
    if (!dir) return {};
    std::string path = std::string(dir) + "UserDefault.json";
    SDL_free(dir);
    return path;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

Runner::Runner(RunnerOptions options) : m_options(std::move(options)) {}

Runner::~Runner() { shutDown(); }

int Runner::run() {
    if (!setUpServices()) return 1;
    if (!setUpDisplay()) return 1;
    LaunchChoice choice = chooseApplication(m_options.demo);
    if (!choice.contentFolder.empty()) eng::FileUtils::instance().addSearchPath(choice.contentFolder);
    if (!loadInput(choice)) return 2;
    m_app = std::move(choice.app);
    eng::log("runner: %s, %s", choice.isDemo ? "engine demo" : "game", m_renderer->name());
    if (!m_app->applicationDidFinishLaunching()) {
        eng::log("runner: the application did not start");
        return 1;
    }
    loop();
    if (!m_options.screenshot.empty()) screenshot(m_options.screenshot);
    if (m_sceneShotPending) {
        char name[64];
        std::snprintf(name, sizeof name, "scene_%02d.png", m_sceneNumber);
        screenshot((std::filesystem::path(m_options.screenshotDir) / name).string());
    }
    eng::log("runner: %llu frames", static_cast<unsigned long long>(m_framesRun));
    return 0;
}

bool Runner::setUpServices() {
    // Headless runs must not depend on the machine's sound card; the dummy driver still
    // decodes and mixes every sound.
    if (m_options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    m_seed = m_options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ull);
    eng::seedRandom(m_seed);
    eng::log("runner: random seed %llu (repeat a run with --seed %llu)", static_cast<unsigned long long>(m_seed),
             static_cast<unsigned long long>(m_seed));

    eng::FileUtils::instance().setSearchPaths(contentFolders());

    std::string store = m_options.store;
    if (store.empty() && !m_options.headless) store = defaultStorePath();
    if (!store.empty()) {
        eng::UserDefault::getInstance()->setStore(std::make_unique<eng::FileStore>(store));
    } else {
        eng::UserDefault::getInstance()->setStore(nullptr);  // in memory: nothing outlives the run
    }
    if (!m_options.lang.empty()) eng::Device::setLanguageOverride(m_options.lang);
    if (m_options.hostTrace) eng::JniHelper::setHostBridge(std::make_unique<eng::TraceHost>());

    eng::AudioEngine::instance().setBackend(std::make_unique<eng::SdlAudio>());
    return true;
}

bool Runner::setUpDisplay() {
    eng::SdlRendererOptions options;
    options.headless = m_options.headless;
    options.width = m_options.width ? m_options.width : (m_options.headless ? 768 : 576);
    options.height = m_options.height ? m_options.height : (m_options.headless ? 1024 : 768);
    options.title = "Baby";
    auto renderer = eng::SdlRenderer::create(options);
    if (!renderer) {
        if (!m_options.headless) eng::log("runner: no window could be opened; try --headless");
        return false;
    }
    m_renderer = renderer.get();
    m_director = eng::Director::getInstance();
    m_director->setRenderer(std::move(renderer));
    eng::GLView* view = m_director->getOpenGLView();
    view->setDesignResolutionSize(kDesignSize);
    int w = options.width, h = options.height;
    if (SDL_Window* window = m_renderer->window()) {
        SDL_GetWindowSize(window, &w, &h);
        m_window = std::make_unique<WindowInput>(window, *view, *this);
    }
    view->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

bool Runner::loadInput(const LaunchChoice& choice) {
    std::string text, source;
    if (!m_options.replay.empty()) {
        source = m_options.replay;
        if (!readFile(source, text)) {
            eng::log("runner: cannot read the replay file \"%s\"", source.c_str());
            return false;
        }
    } else if (m_options.autoplay) {
        if (choice.autoplayScript.empty()) {
            eng::log("runner: this application has no autoplay yet; running without input");
        } else {
            source = "autoplay";
            text = choice.autoplayScript;
        }
    }
    if (!source.empty()) {
        std::vector<InputEvent> events;
        std::string error;
        if (!parseInputScript(text, events, error)) {
            eng::log("runner: %s: %s", source.c_str(), error.c_str());
            return false;
        }
        m_script = InputScript(std::move(events));
        m_scripted = true;
    }
    if (!m_options.record.empty()) {
        const std::string header =
            "baby_game input, 60 frames a second, design units; replay with --seed " + std::to_string(m_seed);
        if (!m_recorder.open(m_options.record, header)) {
            eng::log("runner: cannot write the record file \"%s\"", m_options.record.c_str());
            return false;
        }
    }
    if (!m_options.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_options.screenshotDir, ec);
        if (ec) {
            eng::log("runner: cannot make the screenshot folder \"%s\": %s", m_options.screenshotDir.c_str(),
                     ec.message().c_str());
            return false;
        }
    }
    return true;
}

bool Runner::finished(uint64_t frame) const {
    if (m_options.frames) return frame >= *m_options.frames;
    if (!m_options.headless) return false;  // a window runs until it is closed
    if (m_scripted) return m_script.finished() && frame > m_script.lastFrame() + kFramesAfterScript;
    return frame >= kDefaultHeadlessFrames;
}

void Runner::loop() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
    auto deadline = Clock::now();
    for (uint64_t frame = 0; !finished(frame); ++frame) {
        m_due.clear();
        if (m_window && !m_window->poll(frame, m_due)) break;
        m_script.takeDue(frame, m_due);
        for (InputEvent& event : m_due) {
            event.frame = frame;
            m_recorder.write(event);
            apply(event);
        }
        m_director->mainLoop(kFrameTime);
        m_framesRun = frame + 1;
        takeScreenshots(frame);

        if (m_window) {
            // Present waits for vsync where there is one; this keeps 60 steps a second where
            // there is none, without catching up after a stall.
            deadline += period;
            const auto now = Clock::now();
            if (deadline > now) {
                SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
            } else if (now - deadline > 4 * period) {
                deadline = now;
            }
        }
    }
}

void Runner::apply(const InputEvent& event) {
    static const char* const kNames[] = {"down", "move", "up", "back"};
    if (event.kind == InputEvent::Kind::Back) {
        m_director->dispatchBackKey();
        return;
    }
    // A script may lift a finger that is not down, or press one that is: the dispatcher
    // only ever sees whole touches.
    const bool down = event.kind == InputEvent::Kind::Down;
    if (down == m_fingerDown) {
        eng::log("runner: ignored \"%s\" at frame %llu: the finger is %s", kNames[static_cast<int>(event.kind)],
                 static_cast<unsigned long long>(event.frame), m_fingerDown ? "already down" : "not down");
        return;
    }
    const eng::Vec2 design{event.x, event.y};
    const eng::Vec2 view = m_director->getOpenGLView()->designToView(design);
    eng::TouchDispatcher& touches = m_director->getTouchDispatcher();
    switch (event.kind) {
        case InputEvent::Kind::Down: touches.touchBegan(0, design, view); m_fingerDown = true; break;
        case InputEvent::Kind::Move: touches.touchMoved(0, design, view); break;
        case InputEvent::Kind::Up: touches.touchEnded(0, design, view); m_fingerDown = false; break;
        case InputEvent::Kind::Back: break;
    }
}

void Runner::takeScreenshots(uint64_t frame) {
    for (const ScreenshotAt& at : m_options.screenshotsAt)
        if (at.frame == frame) screenshot(at.path);
    if (m_options.screenshotDir.empty()) return;
    namespace fs = std::filesystem;
    char name[64];
    if (m_options.screenshotEvery && frame % m_options.screenshotEvery == 0) {
        std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
        screenshot((fs::path(m_options.screenshotDir) / name).string());
    }
    const eng::Scene* scene = m_director->getRunningScene();
    if (scene != m_lastScene) {
        m_lastScene = scene;
        ++m_sceneNumber;
        m_sceneStart = frame;
        m_sceneShotPending = scene != nullptr;
    }
    if (m_sceneShotPending && frame - m_sceneStart == kSceneShotDelay) {
        std::snprintf(name, sizeof name, "scene_%02d.png", m_sceneNumber);
        screenshot((fs::path(m_options.screenshotDir) / name).string());
        m_sceneShotPending = false;
    }
}

void Runner::screenshot(const std::string& path) {
    if (m_renderer && m_renderer->saveScreenshot(path)) eng::log("runner: screenshot %s", path.c_str());
}

void Runner::shutDown() {
    if (!m_director) return;
    // Scenes first (they may still hold sounds and textures), then the application, then
    // the devices.
    eng::Director::destroyInstance();
    m_director = nullptr;
    m_renderer = nullptr;
    m_app.reset();
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::JniHelper::setHostBridge(nullptr);
    eng::UserDefault::getInstance()->flush();
    m_window.reset();
}

void Runner::windowResized(int width, int height) {
    m_director->getOpenGLView()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void Runner::focusLost() {
    if (m_inBackground || !m_app) return;
    m_inBackground = true;
    m_app->applicationDidEnterBackground();
}

void Runner::focusGained() {
    if (!m_inBackground || !m_app) return;
    m_inBackground = false;
    m_app->applicationWillEnterForeground();
}

}  // namespace runner
