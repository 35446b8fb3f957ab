/*
 * Forwards the game's requests to static Java methods of the host and squeezes the running scene
 * for a banner. The promotion calls and the back key share callMainActivity, which fixes the class
 * and the signature; the others name their own. ScaleMyView_Global calls no Java: it works from
 * the ScalePixels global, which must be set first.
 */
#include "demoClass.h"

#include <cstdio>
#include <string>

#include "GlobalState.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "platform/JniHelper.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "storage/UserDefault.h"

namespace {
// Promotion methods return the activity object, which the game does not use.
constexpr const char* kReturnsActivity = "()Lcom/pebblon/quillnest/quillberry;";

void callMainActivity(const char* method) {
    eng::JniHelper::callStaticMethod(demoClass::kMainActivity, method, kReturnsActivity);
}
}  // namespace

void demoClass::ZELPromotion_ShowMoreButton() { callMainActivity("showMore"); }

void demoClass::ZELPromotion_HideMoreButton() { callMainActivity("hideMore"); }

// The Java methods take no parameters, so the flag picks a method name instead of being passed on.
void demoClass::ZELPromotion_ShowHomeScreenPopup(bool show) {
    callMainActivity(show ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() { eng::JniHelper::callStaticMethod(kEngineActivity, "showInterstitialAd", "()V"); }

void demoClass::My_LanguageCodeIs(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    eng::JniHelper::callStaticMethod(kMainActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string(text)});
}

void demoClass::LogScreenView(const char* screenName) {
    eng::JniHelper::callStaticMethod(kMainActivity, kLogScreenView, kLogScreenViewSignature,
                                     {std::string(screenName ? screenName : "")});
}

void demoClass::HandBackKeyToHost() { callMainActivity("getInstance"); }

void demoClass::ScaleMyView_Global() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;  // nothing runs yet: nothing to squeeze
    scene->setAnchorPoint({0.5f, 1.0f});
    const float target = ScalePixels / 100.0f;
    eng::log("Scale : %f", target);
    // A repeated request for the ratio in force starts no animation and writes nothing to the
    // store.
    if (target == scene->getScaleY()) return;
    // The animation starts from full height even when another squeeze is in force: going from 0.92
    // to 0.85 begins at 1.
    scene->setScaleY(1.0f);
    scene->runAction(eng::ScaleTo::create(0.5f, 1.0f, target));
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setFloatForKey("Scale_Ratio", target);
    store->flush();
}
