/*
 * Helpers that place sprites and the baby under a parent and build the pulsing scale actions.
 * PlaceRow() and AddBaby() convert design points to screen positions, while AddSpriteAt() takes
 * its point as it is.
 */
#include "SceneKit.h"

#include "Character.h"
#include "GlobalState.h"
#include "actions/Actions.h"
#include "scene/Sprite.h"
#include "skeleton/SkeletonAnimation.h"

using namespace eng;

Sprite* PlaceRow(Node* parent, const LayoutRow& row) {
    Sprite* sprite = Sprite::create(row.image);
    sprite->setPosition(DesignPoint(row.point.x, row.point.y));
    if (row.scale == RowScale::Stretched) SetStretchedScale(sprite, 1.0f);
    else if (row.scale == RowScale::Uniform) SetUniformScale(sprite, 1.0f);
    parent->addChild(sprite, row.z);
    return sprite;
}

Sprite* AddSpriteAt(Node* parent, const char* image, Vec2 point, int z) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(point);
    parent->addChild(sprite, z);
    return sprite;
}

Action* PulseForever(float first, float second, float seconds) {
    // The layout factor is read once here, so the action keeps the scale that held when it was
    // built.
    const float u = UniformScale();
    return RepeatForever::create(Sequence::create({ScaleTo::create(seconds, u * first), ScaleTo::create(seconds, u * second)}));
}

FiniteTimeAction* PulseTimes(unsigned times, float first, float second, float delay) {
    const float u = UniformScale();
    // One beat lasts 1 s, so `times` = 3 pulses for 3 s and ends at `second`.
    FiniteTimeAction* beat =
        Repeat::create(Sequence::create({ScaleTo::create(0.5f, u * first), ScaleTo::create(0.5f, u * second)}), times);
    if (delay <= 0.0f) return beat;
    return Sequence::create({DelayTime::create(delay), beat});
}

Character* AddBaby(Node* parent, Vec2 at, int z, std::optional<float> skeletonScale) {
    auto* baby = new Character();
    baby->autorelease();
    baby->Create_Character();
    baby->setPosition(DesignPoint(at.x, at.y));
    // This has to follow Create_Character(), since baby_skeleton is tested and scaled here; with
    // no scale given, the skeleton keeps the one it has.
    if (skeletonScale && baby->baby_skeleton) SetUniformScale(baby->baby_skeleton, *skeletonScale);
    parent->addChild(baby, z);
    return baby;
}
