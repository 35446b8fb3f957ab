#include "HintAnimation.h"

#include <algorithm>

#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

using namespace eng;

namespace {

// Far beyond any screen: where the sprites wait until a hint needs them.
const Vec2 kWaiting(1000000, 1000000);
const Vec2 kPutAway(10000, 100000);
// Above everything else the hint node holds.
constexpr int kRingZ = 0x107A4000;

Size winSize() { return Director::getInstance()->getWinSize(); }

// The scale both sprites are drawn at: the average of the two layout factors.
float hintScale() {
    const Size win = winSize();
    return (win.width / 768.0f + win.height / 1024.0f) / 2.0f;
}

// The hand image is drawn this far right of the point it shows, so its fingertip lands there.
float handOffset() { return 50.0f * winSize().width / 768.0f; }

unsigned rounds(int repeatCount) { return static_cast<unsigned>(std::max(repeatCount, 0)); }
float seconds(int whole) { return static_cast<float>(std::max(whole, 0)); }

// The blink itself; the callers decide what of the hand's running actions to keep.
void startBlink(Sprite* hand, int rotation, Vec2 position) {
    hand->setRotation(static_cast<float>(rotation));
    hand->setVisible(true);
    hand->setPosition(position);
    hand->runAction(RepeatForever::create(Sequence::create(
        {FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f)})));
}

}  // namespace

HintAnimation* HintAnimation::create() { return eng::createInitialised<HintAnimation>(); }

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    // Touches are taken and left alone, so the scene below still sees every one.
    setTouchEnabled(true);

    const float s = hintScale();
    hand_sprite = Sprite::create("Indication_Hand.png");
    ring_sprite = Sprite::create("Indication2.png");
    for (Sprite* sprite : {hand_sprite, ring_sprite}) {
        sprite->setScale(s);
        sprite->setPosition(kWaiting);
        sprite->setOpacity(0);
        addChild(sprite);
    }
    return true;
}

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeatCount,
                                        int moveSeconds) {
    const Vec2 from(fromX + handOffset(), fromY);
    const Vec2 to(toX + handOffset(), toY);
    hand_sprite->stopAllActions();
    hand_sprite->setRotation(static_cast<float>(hint_rotation));
    hand_sprite->setPosition(from);
    hand_sprite->runAction(Sequence::create({DelayTime::create(delay), Show::create()}));

    auto* slide = Sequence::create({MoveTo::create(seconds(moveSeconds), to), Hide::create(), MoveTo::create(0.0f, from),
                                    DelayTime::create(0.2f), Show::create()});
    hand_sprite->runAction(Sequence::create(
        {DelayTime::create(delay), FadeIn::create(0.0f), Repeat::create(slide, rounds(repeatCount))}));
}

void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount,
                                        int moveSeconds) {
    const Vec2 first(x1, y1);
    const Vec2 second(x2, y2);
    hand_sprite->stopAllActions();
    hand_sprite->setRotation(static_cast<float>(hint_rotation));
    // Shown at once, but a hand that was put away is transparent until the fade-in below.
    hand_sprite->setVisible(true);
    hand_sprite->setPosition(first);

    auto* trip = Sequence::create(
        {MoveTo::create(seconds(moveSeconds), second), MoveTo::create(seconds(moveSeconds), first)});
    hand_sprite->runAction(
        Sequence::create({DelayTime::create(delay), FadeIn::create(0.0f), Repeat::create(trip, rounds(repeatCount))}));
}

void HintAnimation::HideHint() {
    hand_sprite->stopAllActions();
    hand_sprite->setPosition(kPutAway);
    hand_sprite->setOpacity(0);
}

void HintAnimation::RoundHint(Vec2 position, float delay) {
    const float s = hintScale();
    ring_sprite->setScale(0.0f);
    ring_sprite->stopAllActions();
    ring_sprite->setZOrder(kRingZ);
    ring_sprite->runAction(
        Sequence::create({DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0.0f, 0.8f * s)}));

    ring_sprite->setRotation(static_cast<float>(hint_rotation));
    ring_sprite->setVisible(true);
    ring_sprite->setPosition(position);
    ring_sprite->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.3f * s), DelayTime::create(0.01f),
                                                                   ScaleTo::create(0.5f, 0.8f * s),
                                                                   DelayTime::create(0.01f)})));
}

void HintAnimation::HideRoundHint() {
    ring_sprite->stopAllActions();
    ring_sprite->setPosition(kPutAway);
    ring_sprite->setOpacity(0);
}

void HintAnimation::BlinkHint(Vec2 position) {
    hand_sprite->stopAllActions();
    startBlink(hand_sprite, hint_rotation, position);
}

void HintAnimation::BlinkHint(Vec2 position, float delay) {
    const Size win = winSize();
    hand_sprite->setScale(0.0f);
    hand_sprite->stopAllActions();
    hand_sprite->runAction(
        Sequence::create({DelayTime::create(delay), ScaleTo::create(0.0f, win.width / 768.0f, win.height / 1024.0f)}));
    // The blink joins the delayed grow-back instead of cancelling it, or the hand would stay
    // shrunk to nothing.
    startBlink(hand_sprite, hint_rotation, position);
}
