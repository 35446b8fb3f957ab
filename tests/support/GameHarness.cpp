/*
 * Puts the engine's process-wide singletons into a known state for one test, then drives them
 * frame by frame. The constructor swaps in recording or in-memory back-ends and keeps raw pointers
 * to three of them, and the destructor takes most of this down again. Touches, the back key and
 * time all go through the current Director, while log lines collect in m_log through a sink.
 * Because that state is shared, only one harness can be alive at a time: a second would replace
 * the back-ends the first still points to.
 */
#include "support/GameHarness.h"

#include <cmath>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "base/AutoreleasePool.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/NotificationCenter.h"
#include "base/Random.h"
#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "scene/TouchDispatcher.h"
#include "platform/Device.h"
#include "platform/JniHelper.h"
#include "platform/MessageBox.h"
#include "platform/RecordingHost.h"
#include "platform/RecordingMessageBox.h"
#include "storage/MemoryStore.h"
#include "net/HttpClient.h"
#ifdef BABY_HAVE_GAME
#include "AppDelegate.h"
#include "GlobalState.h"
#include "P2_Hidden_Obj.h"
#include "GoogleAnalytics.h"
#endif
#include "storage/UserDefault.h"

namespace test {

using eng::Director;
using eng::Vec2;

GameHarness::GameHarness(uint64_t seed) : GameHarness(seed, "en") {}

// Destroying the director first makes the getInstance() below build a new one, with no scene or
// frame count carried over from earlier code.
GameHarness::GameHarness(uint64_t seed, const std::string& languageCode) {
    Director::destroyInstance();
    // The sink captures this, so it must be removed before the harness goes away; the destructor
    // does that.
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    eng::seedRandom(seed);
    eng::FileUtils::instance().setSearchPaths({std::string(BABY_SOURCE_DIR) + "/Resources"});
    Director* director = Director::getInstance();
    director->setRenderer(std::make_unique<eng::NullRenderer>());
    director->getOpenGLView()->setFrameSize({768, 1024});
    director->getOpenGLView()->setDesignResolutionSize({768, 1024});

    auto audio = std::make_unique<eng::RecordingAudio>();
    // Looks the director up on each call instead of capturing a pointer, so a stamp never reads a
    // director that has since been destroyed.
    audio->setClock([] {
        Director* d = Director::getInstance();
        return eng::AudioStamp{d->frameCount(), d->totalTime()};
    });
    // The raw pointer has to be taken before the move, which leaves audio null. The host and
    // message box back-ends below follow the same pattern.
    m_audio = audio.get();
    eng::AudioEngine::instance().setBackend(std::move(audio));
    eng::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
    eng::AudioEngine::instance().setEffectsVolume(1.0f);
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::MemoryStore>());

    auto host = std::make_unique<eng::RecordingHost>(realHostMethods());
    m_host = host.get();
    eng::JniHelper::setHostBridge(std::move(host));
    auto boxes = std::make_unique<eng::RecordingMessageBox>();
    m_messageBoxes = boxes.get();
    eng::MessageBox::setBackend(std::move(boxes));
    eng::Device::setLanguageOverride(languageCode);
    // Hands the client's work to the director, so it runs on the thread that drives the frames; a
    // test has to advance frames to see a response.
    eng::HttpClient::getInstance()->setMainThreadQueue(
        [](std::function<void()> work) { Director::getInstance()->performOnMainThread(std::move(work)); });
#ifdef BABY_HAVE_GAME
    ResetGlobalState();
    // Usage hits stay off, as in the desktop runner, unless a test points them at its own server.
    GoogleAnalytics::UseBuiltHost(false);
    GoogleAnalytics::SetCollectionHostOverride("");
#endif
}

std::vector<eng::HostMethod> GameHarness::realHostMethods() {
    const std::string main = "com/pebblon/quillnest/quillberry";
    // A JNI signature: no arguments, returning an object of the class above. By contrast,
    // "(Ljava/lang/String;)V" takes a string and returns nothing.
    const std::string activity = "()Lcom/pebblon/quillnest/quillberry;";
    return {
        {main, "showMore", activity},
        {main, "hideMore", activity},
        {main, "mainScreenTrue", activity},
        {main, "mainScreenFalse", activity},
        {main, "getInstance", activity},
        {main, "call_multilang", "(Ljava/lang/String;)V"},
        {main, "logScreenView", "(Ljava/lang/String;)V"},
        {"com/larkspur/engine/EngineActivity", "showInterstitialAd", "()V"},
    };
}

#ifdef BABY_HAVE_GAME
void GameHarness::launchGame() {
    m_app = std::make_unique<AppDelegate>();
    m_app->applicationDidFinishLaunching();
    frame();
}

// Needs launchGame() first, as m_app is null until then; the same holds for enterForeground().
void GameHarness::enterBackground() { m_app->applicationDidEnterBackground(); }

void GameHarness::enterForeground() { m_app->applicationWillEnterForeground(); }
#endif

GameHarness::~GameHarness() {
    eng::HttpClient::destroyInstance();  // before the director: no request outlives the test
    Director::destroyInstance();
    eng::AutoreleasePool::instance().drain();
    eng::NotificationCenter::instance().clear();
    // Reset here rather than left to member destruction, so the app is destroyed while the
    // back-ends are still installed.
    m_app.reset();
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::JniHelper::setHostBridge(nullptr);
    eng::MessageBox::setBackend(nullptr);
    eng::Device::setLanguageOverride("");
    // Comes last so that lines logged during the teardown still reach m_log, which outlives this
    // body.
    eng::setLogSink({});
}

eng::UserDefault& GameHarness::store() const { return *eng::UserDefault::getInstance(); }

void GameHarness::runScene(eng::Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    frame();
}

// Rounds to the nearest whole frame: at 1/60 s, 0.5 runs 30 frames, 0.01 (0.6 of a frame) runs
// one, and 0.005 (0.3) runs none. A negative time runs none either.
void GameHarness::advance(float seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

uint64_t GameHarness::frameCount() const { return Director::getInstance()->frameCount(); }

Vec2 GameHarness::toView(Vec2 design) const { return Director::getInstance()->getOpenGLView()->designToView(design); }

// Passes the point in both design and view coordinates. Unlike backKey(), the touch methods run no
// frame, so anything that waits for an update needs advance() afterwards.
void GameHarness::touchDown(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchBegan(finger, design, toView(design));
}

void GameHarness::touchMove(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchMoved(finger, design, toView(design));
}

void GameHarness::touchUp(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchEnded(finger, design, toView(design));
}

void GameHarness::backKey() {
    Director::getInstance()->dispatchBackKey();
    frame();
}

bool GameHarness::logged(const std::string& text) const { return countLogged(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one. The match is a
// case-sensitive substring, and an empty text matches every line.
size_t GameHarness::countLogged(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// The cast is unchecked and relies on the constructor having installed a NullRenderer; a test that
// sets another kind of renderer must not call this.
eng::NullRenderer& GameHarness::renderer() const {
    return static_cast<eng::NullRenderer&>(*Director::getInstance()->getRenderer());
}

}  // namespace test
