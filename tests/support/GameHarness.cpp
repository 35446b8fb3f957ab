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
#include "storage/MemoryStore.h"
#include "storage/UserDefault.h"

namespace test {

using eng::Director;
using eng::Vec2;

GameHarness::GameHarness(uint64_t seed) {
    Director::destroyInstance();
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    eng::seedRandom(seed);
    eng::FileUtils::instance().setSearchPaths({std::string(BABY_SOURCE_DIR) + "/Resources"});
    Director* director = Director::getInstance();
    director->setRenderer(std::make_unique<eng::NullRenderer>());
    director->getOpenGLView()->setFrameSize({768, 1024});
    director->getOpenGLView()->setDesignResolutionSize({768, 1024});

    auto audio = std::make_unique<eng::RecordingAudio>();
    audio->setClock([] {
        Director* d = Director::getInstance();
        return eng::AudioStamp{d->frameCount(), d->totalTime()};
    });
    m_audio = audio.get();
    eng::AudioEngine::instance().setBackend(std::move(audio));
    eng::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
    eng::AudioEngine::instance().setEffectsVolume(1.0f);
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::MemoryStore>());
}

GameHarness::~GameHarness() {
    Director::destroyInstance();
    eng::AutoreleasePool::instance().drain();
    eng::NotificationCenter::instance().clear();
    eng::AudioEngine::instance().setBackend(nullptr);
    eng::setLogSink({});
}

eng::UserDefault& GameHarness::store() const { return *eng::UserDefault::getInstance(); }

void GameHarness::runScene(eng::Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    frame();
}

void GameHarness::advance(float seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kFrame);
}

uint64_t GameHarness::frameCount() const { return Director::getInstance()->frameCount(); }

Vec2 GameHarness::toView(Vec2 design) const { return Director::getInstance()->getOpenGLView()->designToView(design); }

void GameHarness::touchDown(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchBegan(finger, design, toView(design));
}

void GameHarness::touchMove(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchMoved(finger, design, toView(design));
}

void GameHarness::touchUp(Vec2 design, int finger) {
    Director::getInstance()->getTouchDispatcher().touchEnded(finger, design, toView(design));
}

void GameHarness::tap(Vec2 design, int finger) {
    touchDown(design, finger);
    frame();
    touchUp(design, finger);
    frame();
}

void GameHarness::drag(Vec2 from, Vec2 to, float seconds, int finger) {
    touchDown(from, finger);
    frame();
    const long steps = std::max(1L, std::lround(seconds / kFrame));
    for (long i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, finger);
        frame();
    }
    touchUp(to, finger);
    frame();
}

void GameHarness::backKey() {
    Director::getInstance()->dispatchBackKey();
    frame();
}

eng::Scene* GameHarness::runningScene() const { return Director::getInstance()->getRunningScene(); }

eng::Node* GameHarness::firstLayer() const {
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

namespace {
void collectSprites(eng::Node* node, const std::string& name, std::vector<eng::Sprite*>& out) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && sprite->imageName() == name) out.push_back(sprite);
    for (eng::Node* child : node->getChildren()) collectSprites(child, name, out);
}
}  // namespace

std::vector<eng::Sprite*> GameHarness::findSprites(const std::string& imageName) const {
    std::vector<eng::Sprite*> out;
    if (eng::Scene* scene = runningScene()) collectSprites(scene, imageName, out);
    return out;
}

eng::Sprite* GameHarness::findSprite(const std::string& imageName) const {
    std::vector<eng::Sprite*> all = findSprites(imageName);
    for (eng::Sprite* s : all)
        if (s->isVisibleInTree()) return s;
    return all.empty() ? nullptr : all.front();
}

Vec2 GameHarness::centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

bool GameHarness::isOnScreen(const eng::Node* node) {
    if (!node->isVisibleInTree() || node->getOpacity() == 0) return false;
    const Vec2 c = centreOf(node);
    return c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024;
}

bool GameHarness::logged(const std::string& text) const { return countLogged(text) > 0; }

size_t GameHarness::countLogged(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

eng::NullRenderer& GameHarness::renderer() const {
    return static_cast<eng::NullRenderer&>(*Director::getInstance()->getRenderer());
}

}  // namespace test
