/*
 * Actions that change a node's scale or rotation over time, plus a plain delay. The scale and
 * rotation actions read the node's current value in startWithTarget and compute every update from
 * that captured value and t, so an update does not depend on the one before it. Unlike actions
 * that add up, they overwrite the property, so a change made by others during the run is lost at
 * the next update.
 */
#include "actions/Transform.h"

#include <cmath>

#include "scene/Node.h"

namespace eng {
namespace {

// Blends in double and rounds to float once. t is not clamped, so a value above 1 runs past `to`:
// from 1 to 2 at t = 1.1 gives 2.1.
float lerp(float from, float to, double t) { return static_cast<float>(from + (static_cast<double>(to) - from) * t); }

}  // namespace

// --- ScaleTo / ScaleBy -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->setDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Read at the start rather than in create, so a part of a sequence continues from the scale
    // its predecessor left.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!m_target) return;
    if (t == 1.0) {
        m_target->setScale(m_endX, m_endY);
    } else {
        m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->setDuration(duration);
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(double t) {
    if (!m_target) return;
    // Built from the captured start, not the current scale, so the factor is not applied again on
    // each update: a start of 2 with factor 1.5 aims for 3 throughout.
    const float endX = m_startX * m_factorX, endY = m_startY * m_factorY;
    if (t == 1.0) {
        m_target->setScale(endX, endY);
    } else {
        m_target->setScale(lerp(m_startX, endX, t), lerp(m_startY, endY, t));
    }
}

// --- RotateTo / RotateBy ---------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->setDuration(duration);
    action->m_end = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_start = target->getRotation();
    // The signed turn in [-180, 180) that brings the start onto the end angle.
    double turn = std::fmod(static_cast<double>(m_end) - m_start, 360.0);
    // fmod keeps the sign of its dividend, so turn lies between -360 and 360 and one correction is
    // enough. From 350 to 10, -340 becomes 20; from 10 to 350, 340 becomes -20. An exact half turn
    // of 180 becomes -180.
    if (turn >= 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    m_turn = static_cast<float>(turn);
}

void RotateTo::update(double t) {
    if (!m_target) return;
    // The last step sets the named angle itself; the node may have travelled through
    // an equivalent one (350 -> 370 for a turn to 10).
    m_target->setRotation(t == 1.0 ? m_end : static_cast<float>(m_start + m_turn * t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->setDuration(duration);
    action->m_angle = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getRotation();
}

void RotateBy::update(double t) {
    if (!m_target) return;
    // The angle is not wrapped, so turns beyond 360 are carried out in full: 720 from a start of
    // 90 ends at 810.
    m_target->setRotation(t == 1.0 ? m_start + m_angle : static_cast<float>(m_start + m_angle * t));
}

// --- DelayTime -------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    // Only the duration matters here; a Sequence holds back its next part until that time has
    // passed.
    auto* action = new DelayTime();
    action->setDuration(duration);
    action->autorelease();
    return action;
}

}  // namespace eng
