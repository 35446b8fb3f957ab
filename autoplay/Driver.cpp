/*
 * Builds whole gestures, waits and scene lookups on the driver's virtual touch and time
 * primitives. A gesture runs a frame after each touch event, so the game gets to react before the
 * next one. Lookups walk the running scene afresh on each call and return raw pointers into it, so
 * don't keep one across a scene change.
 */
#include "Driver.h"

#include <algorithm>
#include <cmath>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace autoplay {

Driver::~Driver() = default;

void Driver::tap(eng::Vec2 design, int finger) {
    touchDown(design, finger);
    frame();
    touchUp(design, finger);
    frame();
}

void Driver::drag(eng::Vec2 from, eng::Vec2 to, float seconds, int finger) {
    touchDown(from, finger);
    frame();
    // At least one step, so a zero duration still moves to `to` and never divides by zero; 0.5 s
    // gives 30 moves.
    const long steps = std::max(1L, std::lround(seconds / kFrame));
    for (long i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t, finger);
        frame();
    }
    touchUp(to, finger);
    frame();
}

bool Driver::waitUntil(const std::function<bool()>& condition, float timeout) {
    const long frames = std::lround(timeout / kFrame);
    for (long i = 0; i < frames; ++i) {
        if (condition()) return true;
        frame();
    }
    // One last look after the final frame; a zero timeout still checks once.
    return condition();
}

eng::Scene* Driver::runningScene() const { return eng::Director::getInstance()->getRunningScene(); }

eng::Node* Driver::firstLayer() const {
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

namespace {
void collectSprites(eng::Node* node, const std::string& name, std::vector<eng::Sprite*>& out) {
    // A parent is added before its children, which gives the tree order.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && sprite->imageName() == name) out.push_back(sprite);
    for (eng::Node* child : node->getChildren()) collectSprites(child, name, out);
}
}  // namespace

std::vector<eng::Sprite*> Driver::findSprites(const std::string& imageName) const {
    std::vector<eng::Sprite*> out;
    if (eng::Scene* scene = runningScene()) collectSprites(scene, imageName, out);
    return out;
}

eng::Sprite* Driver::findSprite(const std::string& imageName) const {
    std::vector<eng::Sprite*> all = findSprites(imageName);
    for (eng::Sprite* s : all)
        if (s->isVisibleInTree()) return s;
    // The fallback may be hidden, so callers that need a visible sprite must check it.
    return all.empty() ? nullptr : all.front();
}

eng::Vec2 Driver::centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

bool Driver::isOnScreen(const eng::Node* node) {
    if (!node->isVisibleInTree() || node->getOpacity() == 0) return false;
    const eng::Vec2 c = centreOf(node);
    // Edges count as on screen; a centre at x = -1 fails even if half the node shows.
    return c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024;
}

}  // namespace autoplay
