/*
 * Builds a scene around one background layer; the back key stops the sound effects and replaces
 * the scene with the level screen.
 */
#include "InterimActivity.h"

#include "GlobalState.h"
#include "Level_screen.h"
#include "audio/AudioEngine.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

eng::Scene* InterimActivity::sceneWithBackground(const char* background) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new InterimActivity();
    if (layer->initWithBackground(background)) {
        // The layer goes to the autorelease pool only once it is initialised. A failed one is
        // deleted directly, and the caller still gets a scene, just an empty one.
        layer->autorelease();
        scene->addChild(layer);
    } else {
        delete layer;
    }
    return scene;
}

bool InterimActivity::initWithBackground(const char* background) {
    if (!Layer::init()) return false;
    eng::Sprite* bg = eng::Sprite::create(background);
    bg->setPosition(DesignPoint(384, 512));
    SetStretchedScale(bg, 1.0f);
    addChild(bg, 0);
    setKeypadEnabled(true);
    return true;
}

void InterimActivity::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::getInstance()->replaceScene(Level_screen::scene());
}
