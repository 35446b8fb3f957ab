#include "game_support/GameStage.h"

#include <memory>

#include "Activities.h"
#include "GlobalState.h"
#include "P4_Bath_View.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "audio/sdl/SdlAudio.h"
#include "platform/JniHelper.h"
#include "platform/RecordingHost.h"
#include "scene/Sprite.h"
#include "storage/MemoryStore.h"
#include "storage/UserDefault.h"

namespace bench {

void useGameStandIns(bool realSound) {
    if (realSound) eng::AudioEngine::instance().setBackend(std::make_unique<eng::SdlAudio>());
    else eng::AudioEngine::instance().setBackend(std::make_unique<eng::RecordingAudio>());
    eng::UserDefault::getInstance()->setStore(std::make_unique<eng::MemoryStore>());
    eng::JniHelper::setHostBridge(std::make_unique<eng::RecordingHost>());
    ResetGlobalState();
}

void turnShowerOn(P4_Bath_View* bath) {
    if (!bath) return;
    // Foam sprites count from 1, so the bound is inclusive and slot 0 is left alone.
    for (int i = 1; i <= P4_Bath_View::kSoapFoam; ++i) bath->soap_foam[i]->setOpacity(255);
    for (int i = 1; i <= P4_Bath_View::kShampooFoam; ++i) bath->shampoo_foam[i]->setOpacity(255);
    shower_on = true;
    bath->shower_start();
}

std::string sceneCaseName(const Activity& activity, size_t variant) {
    std::string name = activity.title;
    for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
    // The index is used as is: callers keep `variant` below `activity.scenes.size()`.
    const char* label = activity.scenes[variant].variant;
    // A null or empty label adds nothing; title "a b-c" with label "x" gives "a_b_c_x".
    if (label && *label) name += std::string("_") + label;
    return name;
}

}  // namespace bench
