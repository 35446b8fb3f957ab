/*
 * Starts the demo and ties the application's life cycle to the engine: launch fixes the design
 * resolution and runs the playground scene, and the background and foreground callbacks stop and
 * restart animation and music as a pair.
 */
#include "demo/DemoApplication.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "demo/DemoLayer.h"
#include "scene/Director.h"
#include "scene/GLView.h"

namespace demo {

bool DemoApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // Set before the scene is built, whose layers place their nodes by this 768 by 1024 space.
    director->getOpenGLView()->setDesignResolutionSize({768, 1024});
    director->runWithScene(DemoLayer::scene());
    eng::log("demo: launched");
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::instance().pauseBackgroundMusic();
    eng::log("demo: in the background");
}

void DemoApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::instance().resumeBackgroundMusic();
    eng::log("demo: back in the foreground");
}

}  // namespace demo
