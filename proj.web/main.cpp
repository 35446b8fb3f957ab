// The web page's program: the game on the SDL back-ends, drawing into the page's canvas,
// one frame per browser animation frame (none while the page is hidden). Its settings live
// in IndexedDB (page_library.js keeps them there). The page's address
// may name the usage hits' collection host (?analytics-host=HOST:PORT; without it no hit
// leaves the page), the device language (?lang=fr; else the browser's language) and the
// SDL render driver (?renderer=software; else WebGL).

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "InputFeed.h"
#include "GoogleAnalytics.h"
#include "PageProbe.h"
#include "WindowInput.h"
#include "audio/AudioEngine.h"
#include "audio/sdl/SdlAudio.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/Device.h"
#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "storage/FileStore.h"
#include "storage/SyncedStore.h"
#include "storage/UserDefault.h"

namespace {

constexpr const char* kStoreFolder = "/persist";
constexpr float kLongestFrame = 0.1f;  // after a stall the game slows down rather than jumping
constexpr double kSplashWaitsAt = 1.9;  // seconds: the splash hands over at 2.0

const std::string& storeFile() {
    static const std::string file = std::string(kStoreFolder) + "/" + eng::kStoreFileName;
    return file;
}

}  // namespace

// The page's side, in page_library.js.
extern "C" {
void web_store_open(const char* folder, const char* file);
int web_store_ready();
void web_store_save();
void web_show_notice(const char* text);
char* web_query_value(const char* name);
int web_page_is_https();
void web_first_frame();
int web_content_ready(int which);  // 0: the front screens, 1: the activities
int web_before_frame(double frame);
}

namespace {

std::string queryValue(const char* name) {
    char* text = web_query_value(name);
    std::string value = text;
    std::free(text);
    return value;
}

class Page : public runner::WindowListener {
public:
    bool start();
    void frame();

    void windowResized(int width, int height) override {
        m_director->getOpenGLView()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    }
    // The browser moves focus about freely (the address bar, another window); the page is in
    // the background only while it is hidden.
    void focusLost() override {}
    void focusGained() override {}
    void visibilityChanged(bool hidden);

private:
    std::unique_ptr<eng::SdlRenderer> makeRenderer();
    /// Touches on the level screen lead into the activities, whose content comes after the
    /// first frame: until it is all there they wait, and are played in order when it is.
    bool holdInput() const;

    std::unique_ptr<eng::Application> m_app;
    eng::Director* m_director = nullptr;
    std::unique_ptr<runner::WindowInput> m_input;
    std::unique_ptr<runner::InputFeed> m_feed;
    std::vector<runner::InputEvent> m_due;
    std::vector<runner::InputEvent> m_held;
    bool m_hidden = false;
    bool m_drawn = false;
    bool m_fixedStep = false;
    double m_splashTime = 0;
    bool m_splashWaitNoted = false;
    bool m_heldNoted = false;
    const eng::Scene* m_scene = nullptr;
    double m_lastTime = 0;
    uint64_t m_frame = 0;
};

Page* g_page = nullptr;
bool g_started = false;
double g_gameTime = 0;  // seconds the game has played
uint64_t g_frames = 0;  // frames it has played

std::unique_ptr<eng::SdlRenderer> Page::makeRenderer() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    eng::SdlRendererOptions options;
    options.width = cssWidth > 0 ? static_cast<int>(cssWidth) : static_cast<int>(eng::kDesignSize.width * 3 / 4);
    options.height = cssHeight > 0 ? static_cast<int>(cssHeight) : static_cast<int>(eng::kDesignSize.height * 3 / 4);
    options.vsync = true;
    // ?renderer=software draws without WebGL (SDL's own rasteriser, shown through a 2-D canvas).
    const std::string asked = queryValue("renderer");
    options.driver = asked;
    auto renderer = eng::SdlRenderer::create(options);
    if (!renderer && !asked.empty()) {
        const std::string notice = "renderer \"" + asked + "\" is not known here (try ?renderer=software); drawing with the default";
        web_show_notice(notice.c_str());
        options.driver.clear();
        renderer = eng::SdlRenderer::create(options);
    }
    return renderer;
}

bool Page::start() {
    // ?seed=N and ?step=fixed (1/60 s a frame, whatever the browser's pace) make a run
    // repeat the desktop runner's --headless --seed N frame for frame: the browser test
    // plays the bot's recorded touches through the page's own input that way.
    const std::string seed = queryValue("seed");
    char* seedEnd = nullptr;
    const unsigned long long seedValue = std::strtoull(seed.c_str(), &seedEnd, 10);
    if (!seed.empty() && seedEnd && *seedEnd == '\0') eng::seedRandom(seedValue);
    else eng::seedRandom(static_cast<uint64_t>(emscripten_get_now() * 1000.0) % 1000000007ull);
    m_fixedStep = queryValue("step") == "fixed";
    eng::FileUtils::instance().setSearchPaths({"/Resources"});
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::SyncedStore>(
        std::make_unique<eng::FileStore>(storeFile()), [] { web_store_save(); }));
    if (const std::string lang = queryValue("lang"); !lang.empty()) eng::Device::setLanguageOverride(lang);
    web::configureUsageHits(queryValue("analytics-host"), web_page_is_https() != 0);
    // Opened now, as the page starts: the browser's sound context then exists from the
    // start and the first touch resumes it.
    auto audio = std::make_unique<eng::SdlAudio>();
    audio->open();
    eng::AudioEngine::instance().setBackend(std::move(audio));

    auto renderer = makeRenderer();
    if (!renderer) {
        eng::log("web: the canvas could not be drawn on");
        return false;
    }
    // SDL moves the loop onto zero-delay timers when a renderer starts without vsync; the
    // browser's animation frames pace it, and stop it while the page is hidden.
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    eng::log("web: drawing with %s", renderer->name());
    SDL_Window* window = renderer->window();
    m_director = eng::Director::getInstance();
    m_director->setRenderer(std::move(renderer));
    m_feed = std::make_unique<runner::InputFeed>(*m_director);
    eng::GLView* view = m_director->getOpenGLView();
    view->setDesignResolutionSize(eng::kDesignSize);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    view->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    m_input = std::make_unique<runner::WindowInput>(window, *view, *this);

    m_app = createGameApplication();
    if (!m_app || !m_app->applicationDidFinishLaunching()) {
        eng::log("web: the game did not start");
        return false;
    }
    m_lastTime = emscripten_get_now();
    return true;
}

void Page::visibilityChanged(bool hidden) {
    if (hidden == m_hidden || !m_app) return;
    m_hidden = hidden;
    if (hidden) {
        m_app->applicationDidEnterBackground();
    } else {
        m_lastTime = emscripten_get_now();  // the hidden time is not played
        m_app->applicationWillEnterForeground();
    }
}

bool Page::holdInput() const {
    return !web_content_ready(1) && std::strcmp(baby_web_layer(), "Level_screen") == 0;
}

void Page::frame() {
    // A hidden page gets no animation frames; should one come, it plays nothing.
    if (m_hidden) return;
    // The page's script may stop the game at a frame (to take its picture) and send the
    // browser input due on it.
    if (!web_before_frame(static_cast<double>(m_frame))) return;
    const double now = emscripten_get_now();
    float dt = std::min(kLongestFrame, static_cast<float>((now - m_lastTime) / 1000.0));
    if (m_fixedStep) dt = 1.0f / 60.0f;
    m_lastTime = now;
    // The splash hands over to the main screen after 2.0 s; the front screens' content is
    // fetched after the first frame, and until it is there the splash's clock stops short
    // of the hand-over.
    const bool onSplash = std::strcmp(baby_web_layer(), "SplashScreen") == 0;
    m_splashTime = onSplash ? m_splashTime : 0;
    if (onSplash && !web_content_ready(0) && m_splashTime + dt >= kSplashWaitsAt) {
        if (!m_splashWaitNoted) eng::log("web: the splash waits for the main screen's content");
        m_splashWaitNoted = true;
        dt = 0;
    }
    m_splashTime += dt;
    m_due.clear();
    m_input->poll(m_frame, m_due);
    if (holdInput()) {
        if (!m_held.empty() || !m_due.empty()) {
            if (!m_heldNoted) eng::log("web: touches wait for the activities' content");
            m_heldNoted = true;
        }
        m_held.insert(m_held.end(), m_due.begin(), m_due.end());
    } else {
        for (const runner::InputEvent& event : m_held) m_feed->apply(event);
        m_held.clear();
        for (const runner::InputEvent& event : m_due) m_feed->apply(event);
    }
    m_director->mainLoop(dt);
    if (const eng::Scene* scene = m_director->getRunningScene(); scene != m_scene) {
        m_scene = scene;
        eng::log("web: scene %s at frame %llu", baby_web_layer(), static_cast<unsigned long long>(m_frame));
    }
    g_gameTime += dt;
    ++g_frames;
    ++m_frame;
    if (!m_drawn) {
        m_drawn = true;
        web_first_frame();
    }
}

void onAnimationFrame() {
    if (!g_started) {
        // The game waits for its settings.
        if (!web_store_ready()) return;
        g_started = true;
        if (!g_page->start()) {
            emscripten_cancel_main_loop();
            return;
        }
        emscripten_set_visibilitychange_callback(nullptr, false, [](int, const EmscriptenVisibilityChangeEvent* e, void*) {
            g_page->visibilityChanged(e->hidden != 0);
            return EM_FALSE;
        });
        web::announceStarted();
    }
    g_page->frame();
}

}  // namespace

extern "C" {
/// The game's own clock, for the page's script to wait by.
EMSCRIPTEN_KEEPALIVE double baby_web_time() { return g_gameTime; }
/// Frames the game has played.
EMSCRIPTEN_KEEPALIVE double baby_web_frames() { return static_cast<double>(g_frames); }
}

int main() {
    // Every frame waits for the last to end; the page never returns from main.
    g_page = new Page();
    web_store_open(kStoreFolder, storeFile().c_str());
    emscripten_set_main_loop(onAnimationFrame, 0, true);
    return 0;
}
