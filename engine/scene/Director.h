#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/DrawList.h"

namespace eng {

class ActionManager;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TouchDispatcher;
class Layer;

/// Runs the game: one running scene, the frame loop, and the shared services of the scene
/// graph (scheduler, actions, touches, textures). Everything happens on the main thread;
/// other threads hand work over with `performOnMainThread`.
class Director {
public:
    static Director* getInstance();
    /// Drops the running scene and every service; the next `getInstance()` starts afresh
    /// (tests call this between cases).
    static void destroyInstance();

    /// Installs the drawing back-end (the director owns it). Must come before any sprite.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return m_renderer.get(); }
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }

    /// The window size in design units.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }

    void runWithScene(Scene* scene);
    /// Takes effect at the start of the next frame; the old scene is released then. Until
    /// then the running scene gets no touches and no back key.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_running; }

    /// Stops drawing and timers (and actions) until `startAnimation`.
    void stopAnimation() { m_animationStopped = true; }
    void startAnimation() { m_animationStopped = false; }
    bool isAnimationStopped() const { return m_animationStopped; }

    /// Queues work to run at the start of the next frame; callable from any thread.
    void performOnMainThread(std::function<void()> work);
    /// After every scene change the director frees the sounds no scene plays any more and
    /// trims the heap (on by default; the round-trip benchmark turns it off to compare).
    void setReleasesMemoryAfterSceneChange(bool release) { m_releaseAfterSceneChange = release; }

    /// One frame: queued work, a pending scene change, timers and actions, drawing, and the
    /// autorelease pool.
    void mainLoop(float dt);

    /// Delivers the back key to the running scene's layers that take it.
    void dispatchBackKey();
    void addKeypadLayer(Layer* layer);
    void removeKeypadLayer(Layer* layer);

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *m_touchDispatcher; }
    TextureCache& getTextureCache();

    uint64_t frameCount() const { return m_frames; }
    double totalTime() const { return m_totalTime; }
    void setClearColor(Color4B color) { m_clearColor = color; }
    /// The last frame's draw list (benchmarks and tests read it).
    const DrawList& lastDrawList() const { return m_drawList; }
    /// Builds the draw list of the running scene without rendering it.
    void buildDrawList();

private:
    Director();
    ~Director();
    void setNextScene();

    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<GLView> m_ownView;
    GLView* m_view = nullptr;
    Scene* m_running = nullptr;  // retained
    Scene* m_next = nullptr;     // retained
    std::vector<Layer*> m_keypadLayers;
    bool m_animationStopped = false;
    uint64_t m_frames = 0;
    double m_totalTime = 0;
    Color4B m_clearColor{0, 0, 0, 255};
    DrawList m_drawList;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
    std::vector<std::function<void()>> m_runningQueue;
    bool m_releaseAfterSceneChange = true;
};

}  // namespace eng
