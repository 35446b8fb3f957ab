/*
 * Wraps another action and passes start, stop and step on to it with the time step scaled, using
 * m_innerRunning to stop it only while it is running.
 */
#include "actions/Speed.h"

#include "base/Log.h"

namespace eng {

Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        log("Speed: no action to run");
        return nullptr;
    }
    auto* s = new Speed();
    action->retain();
    s->m_inner = action;
    s->setSpeed(speed);
    s->autorelease();
    return s;
}

Speed::~Speed() { m_inner->release(); }

void Speed::startWithTarget(Node* target) {
    if (m_innerRunning) m_inner->stop();
    Action::startWithTarget(target);
    m_innerRunning = true;
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    if (m_innerRunning) {
        // Cleared before the call, so a stop() that comes back here from the inner action does not
        // stop it again.
        m_innerRunning = false;
        m_inner->stop();
    }
    Action::stop();
}

void Speed::step(float dt) {
    if (m_innerRunning) m_inner->step(dt * m_speed);
}

}  // namespace eng
