#include "PageProbe.h"

#include <cxxabi.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "Driver.h"
#include "GoogleAnalytics.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/GLView.h"
#include "scene/Node.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

extern "C" void web_announce_started(double designWidth, double designHeight);  // page_library.js

namespace web {
namespace {

/// The bot's screen lookups, without its finger or clock (the page's script touches).
class Looks : public autoplay::Driver {
public:
    void touchDown(eng::Vec2, int) override {}
    void touchMove(eng::Vec2, int) override {}
    void touchUp(eng::Vec2, int) override {}
    void backKey() override {}
    void advance(float) override {}
};

char g_name[256];
char g_answer[256];

}  // namespace

void configureUsageHits(const std::string& host, bool secure) {
    GoogleAnalytics::UseBuiltHost(false);
    GoogleAnalytics::UseSecureScheme(secure);
    if (!host.empty()) GoogleAnalytics::SetCollectionHostOverride(host);
}

void announceStarted() {
    web_announce_started(static_cast<double>(eng::kDesignSize.width), static_cast<double>(eng::kDesignSize.height));
    eng::log("web: the game runs");
}

}  // namespace web

extern "C" {

/// Where the script writes an image name before calling baby_web_find.
EMSCRIPTEN_KEEPALIVE char* baby_web_name_buffer() { return web::g_name; }

/// The class of the running scene's layer ("Main_Screen", "Level_screen", ...), or "".
EMSCRIPTEN_KEEPALIVE const char* baby_web_layer() {
    web::g_answer[0] = '\0';
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return web::g_answer;
    const eng::Node* layer = scene->getChildren().front();
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*layer).name(), nullptr, nullptr, &status);
    std::snprintf(web::g_answer, sizeof web::g_answer, "%s", status == 0 && name ? name : typeid(*layer).name());
    std::free(name);
    return web::g_answer;
}

/// For the image named in the name buffer: "x y shown" (its centre in design units, shown
/// 1 when it is on the screen and visible, else 0), or "" when no sprite shows it.
EMSCRIPTEN_KEEPALIVE const char* baby_web_find() {
    web::g_answer[0] = '\0';
    web::Looks looks;
    const eng::Sprite* sprite = nullptr;
    for (const eng::Sprite* candidate : looks.findSprites(web::g_name))
        if (autoplay::Driver::isOnScreen(candidate)) {
            sprite = candidate;
            break;
        }
    const bool shown = sprite != nullptr;
    if (!sprite) sprite = looks.findSprite(web::g_name);
    if (!sprite) return web::g_answer;
    const eng::Vec2 centre = autoplay::Driver::centreOf(sprite);
    std::snprintf(web::g_answer, sizeof web::g_answer, "%.1f %.1f %d", static_cast<double>(centre.x),
                  static_cast<double>(centre.y), shown ? 1 : 0);
    return web::g_answer;
}

}  // extern "C"
