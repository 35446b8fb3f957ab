/*
 * Brings the game up and follows it into the background and back. The launch routes network
 * answers to the main thread, sets the design size, settles the language and only then builds the
 * splash scene, which therefore starts with these globals in place. Going to the background stops
 * the animation and mutes both volumes; coming back restarts it and sets the volumes again.
 */
#include "AppDelegate.h"

#include <string>

#include "GlobalState.h"
#include "SplashScreen.h"
#include "audio/AudioEngine.h"
#include "demoClass.h"
#include "net/HttpClient.h"
#include "platform/Device.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "storage/UserDefault.h"

namespace {
// NOTE: " hr", " lv" and " th" carry a leading blank, so those codes never match (and give 13).
const char* const kLanguageCodes[55] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",  "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", " hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", " lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", " th", "tr", "uk", "ur", "vi", "zh"};
}  // namespace

int AppDelegate::DeviceLanguageIndex(const std::string& code) {
    // The comparison is exact and case-sensitive, and the place in the table is the result, so
    // reordering the table changes the language numbers. "de" gives 10 and "en" gives 13, which
    // makes English the answer for an unknown code.
    for (int i = 0; i < 55; ++i)
        if (code == kLanguageCodes[i]) return i;
    return 13;
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);
    // Answers to usage hits are handled at the start of a frame, on this thread.
    eng::HttpClient::getInstance()->setMainThreadQueue(
        [](std::function<void()> work) { eng::Director::getInstance()->performOnMainThread(std::move(work)); });

    My_ScreenSize = eng::kDesignSize;

    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setFloatForKey("Scale_Ratio", 1.0f);
    store->flush();
    store->setBoolForKey("Ad_Gravity_Bottom", true);
    store->flush();

    view->setDesignResolutionSize(My_ScreenSize);

    // A stored language number wins while this flag is set; otherwise the device's language is
    // asked at each launch.
    if (store->getBoolForKey("IsLocalAppLanguage")) {
        LanguageID = store->getIntegerForKey("MyMultiLanguageID");
    } else {
        LanguageID = DeviceLanguageIndex(eng::Device::getLanguageCode());
    }
    demoClass::My_LanguageCodeIs(LanguageID);

    director->runWithScene(SplashScreen::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::instance().setBackgroundMusicVolume(0.0f);
    eng::AudioEngine::instance().setEffectsVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    // The music returns at 0.3 only while sound_flag is 1, so music the player switched off stays
    // silent. The effects return at full volume either way.
    eng::AudioEngine::instance().setBackgroundMusicVolume(sound_flag == 1 ? 0.3f : 0.0f);
    eng::AudioEngine::instance().setEffectsVolume(1.0f);
}

std::unique_ptr<eng::Application> createGameApplication() { return std::make_unique<AppDelegate>(); }
