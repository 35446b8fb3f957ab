#pragma once

#include <cstdint>

#include "actions/ActionInterval.h"

namespace eng {

/// Runs an action a number of times (up to 2147483647 and beyond) one after another, each
/// round starting from where the last one ended. Only rounds that time has reached cost
/// anything; a large step runs every round it passes to its end state, in order.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Repeat* clone() const override { return create(m_inner->clone(), static_cast<unsigned>(m_times)); }

    uint64_t times() const { return m_times; }
    /// Rounds finished since the start.
    uint64_t completedRounds() const { return m_completed; }
    FiniteTimeAction* innerAction() const { return m_inner; }

private:
    Repeat() = default;
    void startRound();

    FiniteTimeAction* m_inner = nullptr;  // retained
    uint64_t m_times = 0;
    uint64_t m_completed = 0;
    bool m_innerRunning = false;
};

/// Runs an action again and again until it is stopped. A step longer than one round carries
/// its excess into the next round, so the rhythm does not drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override { return create(m_inner->clone()); }

    ActionInterval* innerAction() const { return m_inner; }

private:
    RepeatForever() = default;

    ActionInterval* m_inner = nullptr;  // retained
    bool m_innerRunning = false;
};

}  // namespace eng
