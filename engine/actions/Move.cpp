/*
 * Moves a node along a straight or hopping path. Each update turns the progress t into an absolute
 * position, measured from the start point captured in startWithTarget, and hands it to
 * placeTarget, which adds whatever others moved the node meanwhile. An action must therefore be
 * started before it is updated.
 */
#include "actions/Move.h"

#include <cmath>

#include "scene/Node.h"

namespace eng {
namespace {

Vec2 lerpOffset(const Vec2& delta, double t) {
    return {static_cast<float>(delta.x * t), static_cast<float>(delta.y * t)};
}

/// Height above the straight path, for `jumps` hops over t in 0..1.
float hopHeight(float height, int jumps, double t) {
    if (jumps <= 0) return 0.0f;
    double phase = t * jumps;
    // Keeps only the fraction within the current hop. With 2 jumps, t = 0.25 gives phase 0.5 and
    // the full height (4 * 0.5 * 0.5 = 1); t = 0.5 wraps to 0, back on the path.
    phase -= std::floor(phase);
    return static_cast<float>(height * 4.0 * phase * (1.0 - phase));
}

}  // namespace

// --- PositionAction --------------------------------------------------------------------

void PositionAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Vec2();
    m_last = m_start;
    m_drift = Vec2();
}

void PositionAction::placeTarget(const Vec2& position) {
    if (!m_target) return;
    // Must run before m_last is overwritten: the gap between where the node is and where it was
    // last put is movement by others. If x was set to 10 and is now 13, the drift grows by 3 and a
    // path position of 20 is written as 23.
    m_drift += m_target->getPosition() - m_last;
    m_last = position + m_drift;
    m_target->setPosition(m_last);
}

// --- MoveBy / MoveTo -------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->setDuration(duration);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::update(double t) { placeTarget(t == 1.0 ? m_start + m_delta : m_start + lerpOffset(m_delta, t)); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->setDuration(duration);
    action->m_end = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    PositionAction::startWithTarget(target);
    // Needs the m_start that the base call has just read, so a restart from elsewhere still heads
    // for m_end.
    m_delta = m_end - m_start;
}

// At t = 1 m_end is used itself, because m_start + (m_end - m_start) can round to a slightly
// different float.
void MoveTo::update(double t) { placeTarget(t == 1.0 ? m_end : m_start + lerpOffset(m_delta, t)); }

// --- JumpBy / JumpTo -------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->setDuration(duration);
    action->m_delta = delta;
    action->m_height = height;
    action->m_jumps = jumps;
    action->autorelease();
    return action;
}

void JumpBy::update(double t) {
    if (t == 1.0) {
        placeTarget(m_start + m_delta);
        return;
    }
    placeTarget(m_start + lerpOffset(m_delta, t) + Vec2(0.0f, hopHeight(m_height, m_jumps, t)));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->setDuration(duration);
    action->m_end = position;
    action->m_height = height;
    action->m_jumps = jumps;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

void JumpTo::update(double t) {
    if (t == 1.0) {
        placeTarget(m_end);
        return;
    }
    JumpBy::update(t);
}

}  // namespace eng
