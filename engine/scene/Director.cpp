#include "scene/Director.h"

#include <algorithm>
#include <chrono>

#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Memory.h"
#include "render/NullRenderer.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/ActionManager.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "scene/Scheduler.h"
#include "scene/TouchDispatcher.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    Director* d = g_director;
    // Scenes go first, while the services their nodes unregister from still exist.
    if (d->m_running) {
        d->m_running->onExit();
        d->m_running->cleanup();
        d->m_running->release();
        d->m_running = nullptr;
    }
    if (d->m_next) {
        d->m_next->release();
        d->m_next = nullptr;
    }
    AutoreleasePool::instance().drain();
    d->m_keypadLayers.clear();
    d->m_scheduler->unscheduleAll();
    d->m_actionManager->removeAll();
    d->m_touchDispatcher->removeAllDelegates();
    if (d->m_textureCache) d->m_textureCache->removeAll();
    g_director = nullptr;
    delete d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_ownView(std::make_unique<GLView>()),
      m_view(m_ownView.get()) {}

Director::~Director() = default;

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    if (m_textureCache) m_textureCache->removeAll();
    m_textureCache.reset();
    m_renderer = std::move(renderer);
}

TextureCache& Director::getTextureCache() {
    if (!m_renderer) m_renderer = std::make_unique<NullRenderer>();
    if (!m_textureCache) m_textureCache = std::make_unique<TextureCache>(*m_renderer);
    return *m_textureCache;
}

void Director::setOpenGLView(GLView* view) { m_view = view ? view : m_ownView.get(); }

Size Director::getWinSize() const { return m_view->designResolutionSize(); }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    if (m_next) m_next->release();
    m_next = scene;
    // The scene that asked to go takes no more touches and no back key.
    m_touchDispatcher->setHeld(true);
}

void Director::performOnMainThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(work));
}

void Director::setNextScene() {
    Scene* next = m_next;
    m_next = nullptr;
    if (m_running) {
        m_running->onExit();
        m_running->cleanup();
        m_running->release();
    }
    m_running = next;
    m_touchDispatcher->setHeld(false);
    // What the old scene had decoded ahead is either in the new one by now or not wanted.
    getTextureCache().dropPrefetched();
    m_running->onEnter();
    getTextureCache().removeUnusedTextures();
    // Sounds only the old scene played, and the heap it freed, go back too, so memory
    // stays flat over any number of trips.
    if (m_releaseAfterSceneChange) {
        AudioEngine::instance().releaseUnusedEffects();
        trimHeap();
    }
}

void Director::buildDrawList() {
    m_drawList.clear();
    if (m_running) m_running->visit(m_drawList, AffineTransform::identity());
}

void Director::mainLoop(float dt) {
    // Timed only when images decoded ahead wait to become textures (what appears during the
    // frame waits for the next one).
    const bool afterFrameWork = m_textureCache && m_textureCache->hasWorkAfterFrame();
    const auto frameStart = afterFrameWork ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    ++m_frames;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_runningQueue.swap(m_queue);
    }
    for (auto& work : m_runningQueue) work();
    m_runningQueue.clear();

    const bool sceneChanged = m_next != nullptr;
    if (sceneChanged) setNextScene();

    if (!m_animationStopped) {
        m_totalTime += dt;
        m_actionManager->update(dt);
        m_scheduler->update(dt);
        buildDrawList();
        if (m_renderer) m_renderer->render(m_drawList, getWinSize(), m_clearColor);
    }
    // Images decoded ahead for the next scene become textures a few at a time, in what
    // time the frame leaves.
    if (afterFrameWork) {
        m_textureCache->uploadPrefetchedAfterFrame(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    }
    AutoreleasePool::instance().drain();
    // Nodes the old scene made in its last moments (autoreleased, not yet let go when the
    // scene changed) are gone only now: their images go with them.
    if (sceneChanged) getTextureCache().removeUnusedTextures();
}

void Director::dispatchBackKey() {
    if (m_next) return;  // the running scene has asked to be replaced
    std::vector<Layer*> layers = m_keypadLayers;
    for (Layer* layer : layers) layer->retain();
    for (Layer* layer : layers) {
        const bool stillListening = std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) != m_keypadLayers.end();
        if (stillListening && layer->isRunning()) layer->keyBackClicked();
    }
    for (Layer* layer : layers) layer->release();
}

void Director::addKeypadLayer(Layer* layer) {
    if (std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) == m_keypadLayers.end())
        m_keypadLayers.push_back(layer);
}

void Director::removeKeypadLayer(Layer* layer) { std::erase(m_keypadLayers, layer); }

}  // namespace eng
