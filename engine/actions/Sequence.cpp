#include "actions/Sequence.h"

#include <algorithm>
#include <limits>

#include "base/Log.h"

namespace eng {
namespace {

// Matches the tolerance of ActionInterval: a part whose end is this close counts as ended.
constexpr double kTolerance = 1e-6;

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            kept.push_back(a);
        } else {
            log("%s: a null action was left out", who);
        }
    }
    return kept;
}

/// Seconds into the composite for progress t; at exactly 1, past every part's end. (An
/// easing's overshoot above 1 is a time beyond the end, which the last parts follow.)
double timeAt(double t, double duration) {
    return t == 1.0 ? std::numeric_limits<double>::infinity() : t * duration;
}

}  // namespace

// --- Sequence --------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double time = 0.0;
    for (FiniteTimeAction* a : withoutNulls(actions, "Sequence")) {
        a->retain();
        const double end = time + a->getDuration();
        sequence->m_parts.push_back({a, time, end});
        time = end;
    }
    sequence->setDuration(time);
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (Part& p : m_parts) p.action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& p : m_parts) copies.push_back(p.action->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    if (m_currentStarted && m_current < m_parts.size()) m_parts[m_current].action->stop();
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_parts.size()) {
        m_currentStarted = false;
        m_parts[m_current].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const double time = timeAt(t, m_duration);
    while (m_target && m_current < m_parts.size()) {
        Part& part = m_parts[m_current];
        FiniteTimeAction* action = part.action;
        const double length = part.end - part.start;
        if (!m_currentStarted) {
            // An instant part waits for its moment (only the first one can be early, when
            // an easing pulls the time below 0).
            if (length <= 0.0 && time < part.start - kTolerance) return;
            m_currentStarted = true;
            action->startWithTarget(m_target);
        }
        // The last part runs on past its end while an easing overshoots; only the end
        // itself (t = 1) finishes it.
        const bool last = m_current + 1 == m_parts.size();
        if (time < part.end - kTolerance || (last && t != 1.0 && length > 0.0)) {
            // Before its end; an easing may also have pulled the time back below its start,
            // which the running part follows rather than restarting the one before.
            action->update((time - part.start) / length);
            return;
        }
        action->update(1.0);
        // The part may have stopped this sequence (a CallFunc that stops the node's actions);
        // stop() then already stopped the part.
        if (!m_target || !m_currentStarted) return;
        m_currentStarted = false;
        ++m_current;
        action->stop();
    }
}

// --- Spawn -----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    double longest = 0.0;
    for (FiniteTimeAction* a : withoutNulls(actions, "Spawn")) {
        a->retain();
        spawn->m_parts.push_back({a, false});
        longest = std::max(longest, a->getDuration());
    }
    spawn->setDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (Part& p : m_parts) p.action->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& p : m_parts) copies.push_back(p.action->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    for (Part& p : m_parts) {
        if (p.running) p.action->stop();
        p.running = false;
    }
    ActionInterval::startWithTarget(target);
    for (Part& p : m_parts) {
        p.running = true;
        p.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& p : m_parts) {
        if (!p.running) continue;
        p.running = false;
        p.action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const double time = timeAt(t, m_duration);
    for (Part& part : m_parts) {
        if (!m_target) return;
        if (!part.running) continue;
        const double length = part.action->getDuration();
        // The longest parts run on past their end while an easing overshoots.
        const bool longest = length >= m_duration - kTolerance;
        if (time < length - kTolerance || (longest && t != 1.0 && length > 0.0)) {
            if (length > 0.0) part.action->update(time / length);
            continue;
        }
        part.action->update(1.0);
        if (!m_target || !part.running) return;
        part.running = false;
        part.action->stop();
    }
}

}  // namespace eng
