#pragma once

#include "actions/FiniteTimeAction.h"

namespace eng {

/// An action spread over its duration. `step(dt)` adds dt to the elapsed time and calls
/// `update(elapsed / duration)`; once the elapsed time reaches the duration it calls
/// `update(1)` exactly, so however large the step the action lands on its end state.
///
/// NOTE: the first step counts its dt in full. The action manager gives an action its first
/// step in the frame after the one in which it started, so a 1 s action started in a touch
/// handler or a timer is done after exactly 60 frames of 1/60 s.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    ActionInterval* clone() const override = 0;

    /// Seconds run since the start (may pass the duration by the last step's excess).
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    /// Sets the duration; negative and not-a-number lengths become 0.
    void setDuration(double seconds);

    double m_elapsed = 0.0;
    bool m_done = false;
};

}  // namespace eng
