/*
 * Fades and tints that interpolate 8-bit channels between a start and an end value. The end is
 * fixed at creation, while the start is read from the node when the action starts, so the same
 * action can run again from a different state. FadeIn and FadeOut only choose the end value and
 * inherit the rest from FadeTo.
 */
#include "actions/Colour.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"

namespace eng {
namespace {

/// A channel between `from` and `to`; easing may overshoot, so the result is clamped.
uint8_t channel(uint8_t from, uint8_t to, double t) {
    if (t == 1.0) return to;
    // From 200 to 100 at t = 0.25 gives 175. From 0 to 255 at t = 1.1 gives 281, clamped to 255
    // because it would not fit the byte.
    const double v = std::round(from + (static_cast<double>(to) - from) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->setDuration(duration);
    action->m_end = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getOpacity();
}

void FadeTo::update(double t) {
    if (m_target) m_target->setOpacity(channel(m_start, m_end, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->setDuration(duration);
    action->m_end = 255;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->setDuration(duration);
    action->m_end = 0;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->setDuration(duration);
    action->m_end = color;
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getColor();
}

void TintTo::update(double t) {
    if (!m_target) return;
    // Each channel moves on its own: red (255, 0, 0) to blue (0, 0, 255) passes (128, 0, 128)
    // halfway.
    m_target->setColor({channel(m_start.r, m_end.r, t), channel(m_start.g, m_end.g, t), channel(m_start.b, m_end.b, t)});
}

}  // namespace eng
