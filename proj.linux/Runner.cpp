/*
 * Runs an application frame by frame on a desktop machine, in a window or headless. `run()` sets
 * up services, display and input, launches the application, then lets a bot or the plain loop
 * drive it. Both go through `stepFrame()`, which gathers window and script events, feeds them in,
 * advances the director by one fixed step and takes screenshots. `m_framesRun` ties these
 * together: it numbers the frames, stamps the bot's events and is read by the hashing audio.
 * Renderer and audio back-end are handed to the director and the audio engine, so the raw pointers
 * kept here are good only until `shutDown()`.
 */
#include "Runner.h"

#include <SDL.h>

#include <cxxabi.h>
#include <time.h>

#include <cctype>
#include <cstdlib>
#include <typeinfo>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Driver.h"
#include "Gles2Display.h"
#include "StateHash.h"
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

// The director gets this fixed step, not the measured time, so how far a run has come depends on
// its frame count and not on the machine's speed.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr uint64_t kDefaultHeadlessFrames = 600;  // 10 s
constexpr uint64_t kFramesAfterScript = 120;      // let the last touch play out
constexpr uint64_t kSceneShotDelay = 90;          // 1.5 s into each scene: entry animations have played

/// Content folders: ./Resources when run from the repository, else the one beside the
/// executable's build tree, else the source tree's.
std::vector<std::string> contentFolders() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    auto add = [&](const fs::path& dir) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return;
        const std::string path = fs::weakly_canonical(dir, ec).string();
        // Run from the repository, several candidates can be the same folder; the canonical path
        // makes them compare equal, so it is listed once.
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

/// The class of the running scene's first layer, as written in the source.
std::string sceneName(const eng::Scene* scene) {
    if (!scene) return "none";
    // typeid looks at the object behind the reference, so this yields the class of the actual
    // first child. A scene without children is named by its own class.
    const eng::Node* shown = scene->getChildren().empty() ? static_cast<const eng::Node*>(scene) : scene->getChildren()[0];
    const char* mangled = typeid(*shown).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below. When it fails, the
    // mangled name is used, and freeing a null pointer does nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

std::string defaultStorePath() {
    // SDL makes the folder if needed and returns it with a trailing separator, so the file name
    // can simply be appended. An empty result tells the caller that there is no folder.
    char* dir = SDL_GetPrefPath("larkspur", "baby_game");
    if (!dir) return {};
    std::string path = std::string(dir) + eng::kStoreFileName;
    SDL_free(dir);
    return path;
}

/// With BABY_STARTUP_CLOCK set, one stderr line as the first frame has been presented:
/// the CLOCK_MONOTONIC time, which a launcher subtracts its own launch time from
/// (bench/startup.py; bench/minimal_sdl prints the same line).
void reportFirstPresent() {
    if (!SDL_getenv("BABY_STARTUP_CLOCK")) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are padded to nine digits so that the fraction reads correctly: 5 s and 1200000
    // ns print as 5.001200000.
    std::fprintf(stderr, "first present: CLOCK_MONOTONIC %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

/// Reads a file named on the command line, at most `maxBytes` of it; false with the reason.
bool readFile(const std::string& path, uint64_t maxBytes, std::string& text, std::string& error) {
    if (const std::string what = eng::FileUtils::notAPlainFile(path); !what.empty()) {
        error = "it is " + what;  // a FIFO would hang the run before its first frame
        return false;
    }
    std::string tooBig;
    // `text` is assigned only after the whole read has succeeded; on a failure it stays as it was
    // and `error` holds the reason. A filled `tooBig` tells the size limit from other read
    // failures.
    const std::optional<std::vector<uint8_t>> bytes = eng::FileUtils::readFileAt(path, maxBytes, &tooBig);
    if (!bytes) {
        error = tooBig.empty() ? "it cannot be read" : "it is too big: " + tooBig;
        return false;
    }
    text.assign(bytes->begin(), bytes->end());
    return true;
}

}  // namespace

Runner::Runner(RunnerOptions options) : m_options(std::move(options)) {}

Runner::~Runner() { shutDown(); }

// Returns the process's exit status: 1 when services, display or application do not start, 2 when
// a file or folder named in the options cannot be used, 3 when the bot did not get through, else
// 0. Services come first because they choose the seed that `loadInput()` writes into the record
// header.
int Runner::run() {
    // The store is renamed over on every flush: anything that is not a plain file (a
    // folder, /dev/null, a FIFO) would be replaced by one, or hang the first read.
    if (!m_options.store.empty()) {
        if (const std::string what = eng::FileUtils::notAPlainFile(m_options.store); !what.empty()) {
            eng::log("runner: --store \"%s\" is %s, not a settings file; it is left as it is", m_options.store.c_str(),
                     what.c_str());
            return 2;
        }
    }
    if (!setUpServices()) return 1;
    if (!setUpDisplay()) return 1;
    configureUsageHits(m_options.analyticsHost);
    LaunchChoice choice = chooseApplication(m_options.demo);
    // A content folder given in the options stands alone; the application's own folder joins the
    // search paths only without one.
    if (!choice.contentFolder.empty() && m_options.resources.empty())
        eng::FileUtils::instance().addSearchPath(choice.contentFolder);
    if (!loadInput(choice)) return 2;
    m_app = std::move(choice.app);
    eng::log("runner: %s, %s", choice.isDemo ? "engine demo" : "game", m_renderer->name());
    if (!m_app->applicationDidFinishLaunching()) {
        eng::log("runner: the application did not start");
        return 1;
    }
    int status = 0;
    // A replay file wins over the bot. An application with only an autoplay script takes the other
    // branch, where the loop plays the script that `loadInput()` has parsed.
    if (m_options.autoplay && choice.autoplayBot && m_options.replay.empty()) {
        status = runBot(m_options.tour && choice.tourBot ? choice.tourBot : choice.autoplayBot);
    } else {
        loop();
    }
    if (!m_options.screenshot.empty()) screenshot(m_options.screenshot);
    // The run ended before the last scene had been up long enough for its picture, so it is taken
    // now under the name it would have had. The flag is set only when there is a screenshot
    // folder.
    if (m_sceneShotPending) {
        char name[64];
        std::snprintf(name, sizeof name, "scene_%02d.png", m_sceneNumber);
        screenshot((std::filesystem::path(m_options.screenshotDir) / name).string());
    }
    writeStateHash("end", m_framesRun);
    eng::log("runner: %llu frames", static_cast<unsigned long long>(m_framesRun));
    return status;
}

bool Runner::setUpServices() {
    // Headless runs must not depend on the machine's sound card; the dummy driver still
    // decodes and mixes every sound.
    if (m_options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);

    // Without a given seed the clock supplies one, and the remainder keeps it to ten digits at
    // most, short enough to retype. It is logged and kept in `m_seed` so that the run can be
    // repeated.
    m_seed = m_options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ull);
    eng::seedRandom(m_seed);
    eng::log("runner: random seed %llu (repeat a run with --seed %llu)", static_cast<unsigned long long>(m_seed),
             static_cast<unsigned long long>(m_seed));

    if (!m_options.resources.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(m_options.resources, ec)) {
            eng::log("runner: the content folder \"%s\" is not a folder", m_options.resources.c_str());
            return false;
        }
        eng::FileUtils::instance().setSearchPaths({m_options.resources});
    } else {
        eng::FileUtils::instance().setSearchPaths(contentFolders());
    }

    std::string store = m_options.store;
    // A headless run without a named store falls through to memory, so it neither reads nor
    // changes the progress kept by windowed runs.
    if (store.empty() && !m_options.headless) {
        store = defaultStorePath();
        if (store.empty())
            eng::log("runner: no folder for the settings could be made (%s); progress will not be kept after this run",
                     SDL_GetError());
    }
    if (!store.empty()) {
        eng::UserDefault::getInstance()->setStore(std::make_unique<eng::FileStore>(store));
    } else {
        eng::UserDefault::getInstance()->setStore(nullptr);  // in memory: nothing outlives the run
    }
    if (!m_options.lang.empty()) eng::Device::setLanguageOverride(m_options.lang);
    if (m_options.hostTrace) eng::JniHelper::setHostBridge(std::make_unique<eng::TraceHost>());

    auto sdlAudio = std::make_unique<eng::SdlAudio>();
    // Taken before ownership moves on, because `stepFrame()` needs the SDL back-end itself to open
    // the device, even when the hashing wrapper sits around it.
    m_sdlAudio = sdlAudio.get();
    std::unique_ptr<eng::AudioBackend> audio = std::move(sdlAudio);
    if (!m_options.stateHash.empty()) {
        m_stateHash = std::fopen(m_options.stateHash.c_str(), "w");
        if (!m_stateHash) {
            eng::log("runner: cannot write the state hash file \"%s\"", m_options.stateHash.c_str());
            return false;
        }
        // The wrapper takes over the real back-end and becomes the one the engine sees. The lambda
        // reads the frame counter at the time of the call, not its value now.
        auto hashing = std::make_unique<HashingAudio>(std::move(audio), [this] { return m_framesRun; });
        m_hashingAudio = hashing.get();
        audio = std::move(hashing);
    }
    eng::AudioEngine::instance().setBackend(std::move(audio));
    return true;
}

bool Runner::setUpDisplay() {
    eng::SdlRendererOptions options;
    options.headless = m_options.headless;
    // Headless at the design size; a window at three quarters of it.
    const int designW = static_cast<int>(eng::kDesignSize.width), designH = static_cast<int>(eng::kDesignSize.height);
    // A width or height of 0 means the default, and each is decided separately. For a design of
    // 768 x 1024 the window is 576 x 768.
    options.width = m_options.width ? m_options.width : (m_options.headless ? designW : designW * 3 / 4);
    options.height = m_options.height ? m_options.height : (m_options.headless ? designH : designH * 3 / 4);
    options.title = "Baby";
    std::unique_ptr<eng::Renderer> renderer;
    SDL_Window* sdlWindow = nullptr;
    if (m_options.renderer == "gles2") {
        Gles2Display display = openGles2Display(options.headless, options.width, options.height, options.vsync);
        renderer = std::move(display.renderer);
        sdlWindow = display.window;
    } else if (auto sdl = eng::SdlRenderer::create(options)) {
        sdlWindow = sdl->window();
        renderer = std::move(sdl);
    }
    if (!renderer) {
        if (!m_options.headless) eng::log("runner: no window could be opened; try --headless");
        return false;
    }
    // Kept for `name()` and `saveScreenshot()`; the director becomes the owner two lines down.
    m_renderer = renderer.get();
    m_director = eng::Director::getInstance();
    m_director->setRenderer(std::move(renderer));
    m_feed = std::make_unique<InputFeed>(*m_director);
    eng::GLView* view = m_director->getOpenGLView();
    view->setDesignResolutionSize(eng::kDesignSize);
    int w = options.width, h = options.height;
    // The window may not have got the size asked for, so SDL is asked for the real one. `m_window`
    // exists only with a window, and later code tests it to tell the two modes apart.
    if (SDL_Window* window = sdlWindow) {
        SDL_GetWindowSize(window, &w, &h);
        m_window = std::make_unique<WindowInput>(window, *view, *this);
    }
    view->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

// Picks at most one script: the replay file first, else the autoplay script if the application has
// no bot. Then it opens the record file and makes the screenshot folder, so that a bad path ends
// the run before the application is launched.
bool Runner::loadInput(const LaunchChoice& choice) {
    std::string text, source;
    if (!m_options.replay.empty()) {
        source = m_options.replay;
        std::string error;
        if (!readFile(source, eng::FileSizeLimit::kReplay, text, error)) {
            eng::log("runner: cannot read the replay file \"%s\": %s", source.c_str(), error.c_str());
            return false;
        }
    } else if (m_options.autoplay && !choice.autoplayBot) {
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
        // Changes when a headless run ends: after the script instead of after the default number
        // of frames.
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
        // A folder that already exists is no error here; `ec` is set only when there is none and
        // it cannot be made.
        std::filesystem::create_directories(m_options.screenshotDir, ec);
        if (ec) {
            eng::log("runner: cannot make the screenshot folder \"%s\": %s", m_options.screenshotDir.c_str(),
                     ec.message().c_str());
            return false;
        }
    }
    return true;
}

// Asked before each frame, with the rules in order of rank: an explicit frame count holds in a
// window too. With a last script event on frame 300, frame 420 still runs and 421 stops; without a
// script, frames 0 to 599 run.
bool Runner::finished(uint64_t frame) const {
    if (m_options.frames) return frame >= *m_options.frames;
    if (!m_options.headless) return false;  // a window runs until it is closed
    if (m_scripted) return m_script.finished() && frame > m_script.lastFrame() + kFramesAfterScript;
    return frame >= kDefaultHeadlessFrames;
}

void Runner::loop() {
    // Starts from the counter and not from 0, so that play after a bot carries on with the bot's
    // frame numbers.
    for (uint64_t frame = m_framesRun; !finished(frame); ++frame)
        if (!stepFrame(frame)) break;
}

// Runs one frame and returns false only when the window has been closed, in which case the frame
// is not run. Input is applied before the director advances, so an event takes effect in the frame
// it is stamped with.
bool Runner::stepFrame(uint64_t frame) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
    auto& deadline = m_deadline;
    m_due.clear();
    if (m_window && !m_window->poll(frame, m_due)) {
        m_windowClosed = true;
        return false;
    }
    // The sound device opens once the first frame is on screen, not before it; the first
    // sound asked for sooner would open it itself.
    if (m_framesRun == 1 && m_sdlAudio) m_sdlAudio->open();
    // Script events go behind the window's in the same list, so live input is applied first within
    // a frame.
    m_script.takeDue(frame, m_due);
    for (InputEvent& event : m_due) {
        // An overdue event is stamped with the frame it is really applied on: one written for
        // frame 10 but handed out on 12 is recorded as 12, and the recording repeats what
        // happened.
        event.frame = frame;
        m_recorder.write(event);
        apply(event);
    }
    m_director->mainLoop(kFrameTime);
    if (m_framesRun == 0) reportFirstPresent();
    // Up to here the counter equals the number of the frame being run, which is what the hashing
    // audio reads for sounds started in it. From here on it is the count of finished frames.
    m_framesRun = frame + 1;
    noteSceneChange(frame);
    takeScreenshots(frame);

    if (m_window) {
        // Present waits for vsync where there is one; this keeps 60 steps a second where
        // there is none, without catching up after a stall.
        deadline += period;
        const auto now = Clock::now();
        if (deadline > now) {
            // Cutting to whole milliseconds makes the request slightly short, never long: 10.6 ms
            // left asks for 10. The deadline moves by whole periods, so the difference does not
            // add up.
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
        } else if (now - deadline > 4 * period) {
            deadline = now;
        }
    }
    return true;
}

/// The bot's finger and clock in the runner: its touches go through the same path as a
/// replay's (and into --record), and its time is the runner's own frames.
class BotDriver : public autoplay::Driver {
public:
    explicit BotDriver(Runner& runner) : m_runner(runner) {}

    void touchDown(eng::Vec2 p, int finger) override { feed(InputEvent::Kind::Down, p, finger); }
    void touchMove(eng::Vec2 p, int finger) override { feed(InputEvent::Kind::Move, p, finger); }
    void touchUp(eng::Vec2 p, int finger) override { feed(InputEvent::Kind::Up, p, finger); }
    void backKey() override { feed(InputEvent::Kind::Back, {}, 0); }
    // Rounds to the nearest whole frame: 1 s is 60 frames, 0.01 s is one and 0.005 s is none.
    // Closing the window ends the wait early.
    void advance(float seconds) override {
        const long frames = std::lround(seconds / kFrameTime);
        for (long i = 0; i < frames && !m_runner.m_windowClosed; ++i) m_runner.stepFrame(m_runner.m_framesRun);
    }
    // Turns a step's name into a file name by replacing whatever is not a letter or digit, so
    // "Feed 1" ends in Feed_1.png. The running number keeps the files in order and apart when
    // names repeat. The cast is needed because isalnum is undefined for negative characters.
    void stepDone(const std::string& name) override {
        if (m_runner.m_options.screenshotDir.empty()) return;
        std::string file = name;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "step_%02d_", ++m_runner.m_stepShots);
        m_runner.screenshot((std::filesystem::path(m_runner.m_options.screenshotDir) / (prefix + file + ".png")).string());
    }

private:
    void feed(InputEvent::Kind kind, eng::Vec2 p, int finger) {
        if (m_runner.m_windowClosed) return;
        InputEvent event;
        event.kind = kind;
        event.x = p.x;
        event.y = p.y;
        event.finger = finger;
        // The counter is the number of the frame that the next `advance()` will run, so a replay
        // of the recording applies the event just before that same frame.
        event.frame = m_runner.m_framesRun;
        m_runner.m_recorder.write(event);
        m_runner.apply(event);
    }

    Runner& m_runner;
};

// Closing the window counts as a normal end whatever the bot returned; otherwise a bot that did
// not get through gives status 3, even after further play by hand.
int Runner::runBot(const std::function<bool(autoplay::Driver&)>& bot) {
    BotDriver driver(*this);
    const bool ok = bot(driver);
    // In a window the game stays playable afterwards; headless runs a last second and stops.
    if (m_window && !m_windowClosed) {
        loop();
    } else {
        driver.advance(1.0f);
    }
    if (m_windowClosed) return 0;
    return ok ? 0 : 3;
}

void Runner::apply(const InputEvent& event) { m_feed->apply(event); }

// Logs each change of the running scene and adds a line to the state hash file. It keeps its own
// last scene, apart from the one in `takeScreenshots()`, because that one is updated only with a
// screenshot folder.
void Runner::noteSceneChange(uint64_t frame) {
    const eng::Scene* scene = m_director->getRunningScene();
    if (scene == m_loggedScene) return;
    m_loggedScene = scene;
    eng::log("runner: scene %s at frame %llu", sceneName(scene).c_str(), static_cast<unsigned long long>(frame));
    writeStateHash("scene", frame);
}

// Writes one line that sums up scene tree, sounds and settings, so that two runs can be compared
// as text. Without a state hash file it does nothing.
void Runner::writeStateHash(const char* when, uint64_t frame) {
    if (!m_stateHash || !m_director) return;
    const eng::Scene* scene = m_director->getRunningScene();
    std::fprintf(m_stateHash, "%s %llu %s tree %016llx sounds %016llx (%llu calls) store %016llx\n", when,
                 static_cast<unsigned long long>(frame), sceneName(scene).c_str(),
                 static_cast<unsigned long long>(hashSceneTree(scene)),
                 static_cast<unsigned long long>(m_hashingAudio ? m_hashingAudio->value() : 0),
                 static_cast<unsigned long long>(m_hashingAudio ? m_hashingAudio->calls() : 0),
                 static_cast<unsigned long long>(hashStore(eng::UserDefault::getInstance()->store())));
    // Flushed line by line so that the lines so far are in the file even if the run crashes later.
    std::fflush(m_stateHash);
}

// Called once for each frame, after it has been drawn. Shots asked for by frame carry their own
// paths and work without a screenshot folder; the periodic and per-scene ones need it.
void Runner::takeScreenshots(uint64_t frame) {
    for (const ScreenshotAt& at : m_options.screenshotsAt)
        if (at.frame == frame) screenshot(at.path);
    if (m_options.screenshotDir.empty()) return;
    namespace fs = std::filesystem;
    char name[64];
    // The first test also keeps an interval of 0 from becoming a division by zero. An interval of
    // 100 takes frames 0, 100, 200 and so on.
    if (m_options.screenshotEvery && frame % m_options.screenshotEvery == 0) {
        std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
        screenshot((fs::path(m_options.screenshotDir) / name).string());
    }
    const eng::Scene* scene = m_director->getRunningScene();
    // A new scene restarts the wait: entered on frame 200, it is pictured on frame 290. One that
    // is replaced sooner gets no picture of its own, but still uses up a number.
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

// Called by the destructor; clearing `m_director` makes a second call do nothing.
void Runner::shutDown() {
    if (!m_director) return;
    // Scenes first (they may still hold sounds and textures), then the application, then
    // the devices.
    eng::Director::destroyInstance();
    m_director = nullptr;
    m_renderer = nullptr;
    m_app.reset();
    eng::AudioEngine::instance().setBackend(nullptr);
    m_sdlAudio = nullptr;
    eng::JniHelper::setHostBridge(nullptr);
    // Flushed only after scenes and application are gone, so that settings they change while being
    // destroyed are still written.
    eng::UserDefault::getInstance()->flush();
    m_window.reset();
    if (m_stateHash) std::fclose(m_stateHash);
    m_stateHash = nullptr;
}

void Runner::windowResized(int width, int height) {
    // Only the frame size follows the window; the design resolution set in `setUpDisplay()` stays,
    // so positions in scripts keep their meaning.
    m_director->getOpenGLView()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void Runner::focusLost() {
    // The flag makes the two calls strictly alternate: a second loss of focus without a gain
    // between them does not reach the application.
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
