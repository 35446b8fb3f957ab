/*
 * Makes a layer in two steps: a failed init deletes it and returns null, and success hands it to
 * autorelease. The hint methods have empty bodies, so calling them changes nothing on screen.
 */
#include "HintAnimation.h"

#include "scene/Sprite.h"

using namespace eng;

HintAnimation* HintAnimation::create() {
    auto* node = new HintAnimation();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool HintAnimation::init() { return Layer::init(); }
void HintAnimation::OneWayHintAnimation(float, float, float, float, float, int, int) {}
void HintAnimation::TwoWayHintAnimation(float, float, float, float, float, int, int) {}
void HintAnimation::HideHint() {}
void HintAnimation::RoundHint(Vec2, float) {}
void HintAnimation::HideRoundHint() {}
void HintAnimation::BlinkHint(Vec2) {}
void HintAnimation::BlinkHint(Vec2, float) {}
