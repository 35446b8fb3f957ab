/*
 * Fills the screen with one picture while the next scene is being prepared, then hands over to it.
 * Building the layer mutes the music and arms a one-shot timer, and entering it starts the
 * prefetch. When the timer fires, RunMyScene starts the looping track, sets both volumes and
 * replaces this scene.
 */
#include "SplashScreen.h"

#include "GlobalState.h"
#include "Main_Screen.h"
#include "ScenePreload.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "scene/Touch.h"

eng::Scene* SplashScreen::scene() { return eng::sceneWith<SplashScreen>(); }

SplashScreen* SplashScreen::create() { return eng::createInitialised<SplashScreen>(); }

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    // Music stays at zero volume until RunMyScene raises it to 0.3.
    eng::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    demoClass::ZELPromotion_HideMoreButton();
    setTouchEnabled(true);

    m_picture = eng::Sprite::create("Splash_ipad_Potrait@Normal.png");
    m_picture->setPosition(DesignPoint(384, 512));
    SetStretchedScale(m_picture, 1.0f);
    addChild(m_picture);

    scheduleOnce("RunMyScene", 2.0f, [this](float) { RunMyScene(); });
    return true;
}

void SplashScreen::onEnter() {
    Layer::onEnter();
    PrefetchScene("Main_Screen");
}

void SplashScreen::RunMyScene() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    audio.setBackgroundMusicVolume(0.3f);
    audio.setEffectsVolume(1.0f);
    eng::Director::getInstance()->replaceScene(Main_Screen::scene());
}

// Keeps just the first touch, in layer coordinates; an empty list leaves the previous point.
void SplashScreen::recordTouch(const std::vector<eng::Touch*>& touches) {
    if (!touches.empty()) m_lastTouch = convertTouchToNodeSpace(touches.front());
}

void SplashScreen::onTouchesBegan(const std::vector<eng::Touch*>& touches) { recordTouch(touches); }
void SplashScreen::onTouchesMoved(const std::vector<eng::Touch*>& touches) { recordTouch(touches); }
void SplashScreen::onTouchesEnded(const std::vector<eng::Touch*>& touches) { recordTouch(touches); }
