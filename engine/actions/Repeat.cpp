#include "actions/Repeat.h"

#include <cmath>

#include "base/Log.h"

namespace eng {

// --- Repeat ----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    action->retain();
    repeat->m_inner = action;
    repeat->m_times = times;
    repeat->setDuration(action->getDuration() * static_cast<double>(times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() { m_inner->release(); }

void Repeat::startWithTarget(Node* target) {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::startWithTarget(target);
    m_completed = 0;
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::startRound() {
    m_innerRunning = true;
    m_inner->startWithTarget(m_target);
}

void Repeat::update(double t) {
    if (m_times == 0) return;
    // The round the time has reached and how far into it. Only t = 1 ends the last round
    // (an easing's overshoot runs on in it), and time never runs back into a round that
    // has ended.
    const double times = static_cast<double>(m_times);
    uint64_t reached = m_times;
    double into = 0.0;
    if (t != 1.0) {
        const double position = t * times;
        const double whole = std::floor(position);
        reached = whole <= 0.0 ? 0 : (whole >= times ? m_times - 1 : static_cast<uint64_t>(whole));
        if (reached < m_completed) reached = m_completed;
        into = position - static_cast<double>(reached);
    }
    while (m_target && m_completed < reached) {
        if (!m_innerRunning) startRound();
        m_inner->update(1.0);
        if (!m_target || !m_innerRunning) return;  // the round stopped this repeat
        m_innerRunning = false;
        m_inner->stop();
        ++m_completed;
    }
    if (!m_target || m_completed >= m_times) return;
    if (!m_innerRunning) startRound();
    m_inner->update(into);
}

// --- RepeatForever ---------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* forever = new RepeatForever();
    action->retain();
    forever->m_inner = action;
    forever->autorelease();
    return forever;
}

RepeatForever::~RepeatForever() { m_inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    if (m_innerRunning) m_inner->stop();
    Action::startWithTarget(target);
    m_innerRunning = true;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target || !m_innerRunning) return;
    m_inner->step(dt);
    while (m_target && m_innerRunning && m_inner->isDone()) {
        const double excess = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A round of zero length runs once a frame. Otherwise the new round starts now
        // (its opening instant parts run in this step) and takes the excess.
        if (m_inner->getDuration() <= 0.0) return;
        m_inner->step(excess > 0.0 ? static_cast<float>(excess) : 0.0f);
    }
}

}  // namespace eng
