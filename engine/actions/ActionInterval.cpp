#include "actions/ActionInterval.h"

#include <cmath>

namespace eng {
namespace {
// Elapsed time this close to the end counts as the end: a sum of frame steps that comes to
// the duration up to rounding must finish the action in that frame, not the next.
constexpr double kEndTolerance = 1e-6;
}  // namespace

void ActionInterval::setDuration(double seconds) { m_duration = (seconds > 0.0 && std::isfinite(seconds)) ? seconds : 0.0; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    if (m_done) return;
    if (dt > 0.0f) m_elapsed += dt;
    if (m_elapsed >= m_duration - kEndTolerance) {
        m_done = true;
        update(1.0);
    } else {
        update(m_elapsed / m_duration);
    }
}

}  // namespace eng
