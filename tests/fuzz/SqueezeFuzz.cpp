// The squeeze text comes from the host app: any text must either squeeze the running scene
// by its leading digits or change nothing; the scene is never mirrored or collapsed by a
// sign or a missing number, and nothing crashes.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlobalState.h"
#include "HostEntries.h"
#include "base/Log.h"
#include "render/NullRenderer.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Layer.h"
#include "storage/MemoryStore.h"
#include "storage/UserDefault.h"

namespace {

eng::Scene* scene() {
    static eng::Scene* running = [] {
        eng::setLogSink([](const std::string&) {});
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        director->getOpenGLView()->setFrameSize({768, 1024});
        director->getOpenGLView()->setDesignResolutionSize({768, 1024});
        eng::UserDefault::getInstance()->setStore(std::make_unique<eng::MemoryStore>());
        eng::Scene* s = eng::Scene::create();
        director->runWithScene(s);
        director->mainLoop(1.0f / 60);
        return s;
    }();
    return running;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Scene* running = scene();
    const std::string text(reinterpret_cast<const char*>(data), size);
    running->stopAllActions();
    running->setScaleY(1.0f);
    ScalePixels = 100.0f;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setFloatForKey("Scale_Ratio", 1.0f);
    HostEntries::ScaleMyView(text);
    const bool digit = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
    const float ratio = store->getFloatForKey("Scale_Ratio");
    if (!digit && (ScalePixels != 100.0f || ratio != 1.0f || running->numberOfRunningActions() != 0)) std::abort();
    if (digit && (ScalePixels < 1.0f || !(ratio > 0.0f))) std::abort();
    eng::Director::getInstance()->mainLoop(0.6f);  // the squeeze plays out
    if (!(running->getScaleY() > 0.0f)) std::abort();
    return 0;
}
