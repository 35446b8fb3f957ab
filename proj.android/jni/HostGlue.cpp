#include "HostGlue.h"

#include <cmath>
#include <memory>

#include "AppDelegate.h"
#include "audio/AudioEngine.h"
#include "audio/host/HostAudio.h"
#include "HostEntries.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "demoClass.h"
#include "platform/Device.h"
#include "platform/JniHelper.h"
#include "platform/MessageBox.h"
#include "platform/jvm/JvmMessageBox.h"
#include "render/Renderer.h"
#include "render/gles2/Gles2Renderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/TouchDispatcher.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace {

std::unique_ptr<AppDelegate> g_app;
// Stays null when no GLES 2 renderer could be made, so it is tested before use.
eng::FixedSizeSurface* g_surface = nullptr;  // the GLES 2 renderer's, owned by it

/// Draws through GLES 2 in the host's context from now on. Without a current context (a
/// host that has none, a test VM) the renderer already installed stays.
void startGles2(eng::Size pixels) {
    auto surface = std::make_unique<eng::FixedSizeSurface>(pixels);
    // The pointer is taken before ownership moves into create(), and stored in g_surface only on
    // success, because a failed create() leaves no renderer to keep the surface alive.
    eng::FixedSizeSurface* kept = surface.get();
    auto renderer = eng::Gles2Renderer::create(std::move(surface));
    if (!renderer) {
        eng::log("HostGlue: no GLES 2 drawing; the frames are not drawn");
        return;
    }
    g_surface = kept;
    eng::Director::getInstance()->setRenderer(std::move(renderer));
}

std::string hostLanguage() {
    const auto code =
        eng::JniHelper::callStaticMethod(demoClass::kEngineActivity, "getCurrentLanguage", "()Ljava/lang/String;");
    // A failed call or a result that is not a string gives an empty language code.
    if (code && std::holds_alternative<std::string>(*code)) return std::get<std::string>(*code);
    return {};
}

}  // namespace

void HostGlue::libraryLoaded() {
#if defined(__ANDROID__)
    // Installed first, so that whatever the following steps log already reaches the Android log.
    eng::setLogSink([](const std::string& line) { __android_log_write(ANDROID_LOG_INFO, "game", line.c_str()); });
#endif
    eng::Director::getInstance();
    eng::Device::setHostLanguageSource(hostLanguage);
    eng::MessageBox::setBackend(std::make_unique<eng::JvmMessageBox>(demoClass::kEngineActivity));
}

void HostGlue::surfaceCreated(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    // Only the first call launches; later ones find g_app set and just renew the device state.
    if (!g_app) {
        if (width > 0 && height > 0) {
            director->getOpenGLView()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        } else {
            eng::log("HostGlue: the host's surface is %d x %d pixels; keeping the default frame size", width, height);
        }
        // Uses the view's frame size rather than the arguments, so a surface of 0 x 0 still gets
        // the default size. The renderer and audio backend are installed before the launch, which
        // may already need them.
        startGles2(director->getOpenGLView()->frameSize());
        eng::AudioEngine::instance().setBackend(std::make_unique<eng::HostAudio>());
        g_app = std::make_unique<AppDelegate>();
        // g_app is already set at this point and stays set if the launch reports failure, so the
        // next surface takes the renewal path below.
        if (!g_app->applicationDidFinishLaunching()) eng::log("HostGlue: the application did not start");
        return;
    }
    // The GL context went with the old surface. Our renderers keep their device state to
    // themselves: the reset stands for dropping the state cache, reloading the shaders,
    // re-initialising primitive drawing and restoring the drawing defaults.
    if (g_surface && width > 0 && height > 0)
        g_surface->setPixelSize({static_cast<float>(width), static_cast<float>(height)});
    // Comes after the new pixel size and before the notification, so observers run with the device
    // state already reset.
    if (eng::Renderer* renderer = director->getRenderer()) renderer->resetDeviceState();
    eng::NotificationCenter::instance().post("event_come_to_foreground");
}

void HostGlue::drawFrame(float seconds) {
    // NaN and infinite times count as 0 too. The frame still runs, but no time passes in it.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;  // a clock that stepped back
    eng::Director::getInstance()->mainLoop(seconds);
}

void HostGlue::touch(TouchPhase phase, int id, float x, float y) {
    if (!g_app) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        eng::log("HostGlue: touch %d at a position that is not a number; ignored", id);
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 view{x, y};
    // The dispatcher gets both forms of the point: design coordinates for the scene and the
    // untouched surface pixels.
    const eng::Vec2 design = director->getOpenGLView()->viewToDesign(view);
    eng::TouchDispatcher& touches = director->getTouchDispatcher();
    switch (phase) {
        case TouchPhase::Began: touches.touchBegan(id, design, view); break;
        case TouchPhase::Moved: touches.touchMoved(id, design, view); break;
        case TouchPhase::Ended: touches.touchEnded(id, design, view); break;
        case TouchPhase::Cancelled: touches.touchCancelled(id, design, view); break;
    }
}

void HostGlue::backKey() {
    // Before the launch there is no application to react, so the key is ignored.
    if (g_app) eng::Director::getInstance()->dispatchBackKey();
}

void HostGlue::pause() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void HostGlue::resume() {
    if (g_app) g_app->applicationWillEnterForeground();
}

void HostGlue::setStoreFile(const std::string& path) {
    if (path.empty()) {
        eng::log("HostGlue: no store file given; settings stay in memory");
        return;
    }
    // The store in place goes first: it holds the file's lock, and a new store on the same
    // file (the host giving it again) would find it taken and only read.
    eng::UserDefault::getInstance()->setStore(nullptr);
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::FileStore>(path));
}

void HostGlue::postScaleMyView(std::optional<std::string> text) {
    // The text is moved into the closure because the task runs after this call has returned. An
    // empty string is still a text and is passed on; only a missing one is ignored.
    eng::Director::getInstance()->performOnMainThread([text = std::move(text)] {
        if (!text) {
            eng::log("ScaleMyView: the host sent no text; ignored");
            return;
        }
        HostEntries::ScaleMyView(*text);
    });
}

void HostGlue::postAdColonyAdAvailable() {
    // Queued even before the launch, as g_app is not checked here; the main thread runs it later.
    eng::Director::getInstance()->performOnMainThread([] { HostEntries::isAdColonyAdAvailable(); });
}

void HostGlue::postAdColonyVideoShown() {
    eng::Director::getInstance()->performOnMainThread([] { HostEntries::AdColonyVideoShown(); });
}

bool HostGlue::isRunning() { return g_app != nullptr; }
