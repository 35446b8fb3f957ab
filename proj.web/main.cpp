// The web page's program: the game on the SDL back-ends, drawing into the page's canvas,
// one frame per browser animation frame. Its settings live in IndexedDB: the file store
// works in a folder of the in-memory file system that is filled from IndexedDB before the
// game starts and copied back after every flush that saved something. The page's address
// may name the usage hits' collection host (?analytics-host=HOST:PORT; without it no hit
// leaves the page), the device language (?lang=fr; else the browser's language) and the
// SDL render driver (?renderer=software; else WebGL).

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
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
#include "scene/TouchDispatcher.h"
#include "storage/FileStore.h"
#include "storage/SyncedStore.h"
#include "storage/UserDefault.h"

namespace {

constexpr const char* kStoreFolder = "/persist";
constexpr const char* kStoreFile = "/persist/UserDefault.json";
constexpr float kLongestFrame = 0.1f;  // after a stall the game slows down rather than jumping

// Mounts IndexedDB at the store's folder and fills it; Module.babyStore.ready turns true
// when that is done (even when it failed: the game then starts from defaults).
EM_JS(void, web_store_open, (const char* folder), {
    var store = (Module.babyStore = { ready: false, syncing: false, again: false, saves: 0 });
    var path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("store: IndexedDB is not available (" + e + "); settings last until the page closes");
        store.ready = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.warn("store: the saved settings could not be read (" + error + "); starting from defaults");
        store.ready = true;
    });
});

EM_JS(int, web_store_ready, (), { return Module.babyStore && Module.babyStore.ready ? 1 : 0; });

// Copies the store's folder to IndexedDB; a copy asked for while one runs follows it.
EM_JS(void, web_store_save, (), {
    var store = Module.babyStore;
    if (store.syncing) { store.again = true; return; }
    store.syncing = true;
    FS.syncfs(false, function(error) {
        store.syncing = false;
        if (error) console.warn("store: the settings could not be saved (" + error + ")");
        else store.saves++;
        if (store.again) { store.again = false; _baby_web_store_save(); }
    });
});

// The page address's query value for `name`, or "" (the caller frees the text).
EM_JS(char*, web_query_value, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});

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
    void apply(const runner::InputEvent& event);

    std::unique_ptr<eng::Application> m_app;
    eng::Director* m_director = nullptr;
    std::unique_ptr<runner::WindowInput> m_input;
    std::vector<runner::InputEvent> m_due;
    bool m_fingerDown = false;
    bool m_hidden = false;
    double m_lastTime = 0;
    uint64_t m_frame = 0;
};

Page* g_page = nullptr;
bool g_started = false;
double g_gameTime = 0;  // seconds the game has played

bool Page::start() {
    eng::seedRandom(static_cast<uint64_t>(emscripten_get_now() * 1000.0) % 1000000007ull);
    eng::FileUtils::instance().setSearchPaths({"/Resources"});
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::SyncedStore>(
        std::make_unique<eng::FileStore>(kStoreFile), [] { web_store_save(); }));
    if (const std::string lang = queryValue("lang"); !lang.empty()) eng::Device::setLanguageOverride(lang);
    web::configureUsageHits(queryValue("analytics-host"));
    // Opened now, as the page starts: the browser's sound context then exists from the
    // start and the first touch resumes it.
    auto audio = std::make_unique<eng::SdlAudio>();
    audio->open();
    eng::AudioEngine::instance().setBackend(std::move(audio));

    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    eng::SdlRendererOptions options;
    options.width = cssWidth > 0 ? static_cast<int>(cssWidth) : 576;
    options.height = cssHeight > 0 ? static_cast<int>(cssHeight) : 768;
    options.vsync = false;  // the browser's animation frames pace the loop
    // ?renderer=software draws without WebGL (SDL's own rasteriser, shown through a 2-D canvas).
    options.driver = queryValue("renderer");
    auto renderer = eng::SdlRenderer::create(options);
    if (!renderer) {
        eng::log("web: the canvas could not be drawn on");
        return false;
    }
    eng::log("web: drawing with %s", renderer->name());
    SDL_Window* window = renderer->window();
    m_director = eng::Director::getInstance();
    m_director->setRenderer(std::move(renderer));
    eng::GLView* view = m_director->getOpenGLView();
    view->setDesignResolutionSize({768, 1024});
    int w = options.width, h = options.height;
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

void Page::apply(const runner::InputEvent& event) {
    using Kind = runner::InputEvent::Kind;
    if (event.kind == Kind::Back) {
        m_director->dispatchBackKey();
        return;
    }
    const bool down = event.kind == Kind::Down;
    if (down == m_fingerDown) return;  // only whole touches reach the dispatcher
    const eng::Vec2 design{event.x, event.y};
    const eng::Vec2 viewPoint = m_director->getOpenGLView()->designToView(design);
    eng::TouchDispatcher& touches = m_director->getTouchDispatcher();
    switch (event.kind) {
        case Kind::Down: touches.touchBegan(0, design, viewPoint); m_fingerDown = true; break;
        case Kind::Move: touches.touchMoved(0, design, viewPoint); break;
        case Kind::Up: touches.touchEnded(0, design, viewPoint); m_fingerDown = false; break;
        case Kind::Back: break;
    }
}

void Page::frame() {
    const double now = emscripten_get_now();
    const float dt = std::min(kLongestFrame, static_cast<float>((now - m_lastTime) / 1000.0));
    m_lastTime = now;
    m_due.clear();
    m_input->poll(m_frame, m_due);
    for (const runner::InputEvent& event : m_due) apply(event);
    m_director->mainLoop(dt);
    g_gameTime += dt;
    ++m_frame;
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
EMSCRIPTEN_KEEPALIVE void baby_web_store_save() { web_store_save(); }
/// The game's own clock, for the page's script to wait by.
EMSCRIPTEN_KEEPALIVE double baby_web_time() { return g_gameTime; }
}

int main() {
    // Every frame waits for the last to end; the page never returns from main.
    g_page = new Page();
    web_store_open(kStoreFolder);
    emscripten_set_main_loop(onAnimationFrame, 0, true);
    return 0;
}
