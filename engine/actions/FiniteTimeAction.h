#pragma once

#include "scene/Action.h"

namespace eng {

/// An action with a known length (0 for instant actions). Composite actions (sequence,
/// spawn, repeat, easing) drive their parts through `update(t)` rather than `step(dt)`,
/// so every part of a composite is a FiniteTimeAction.
class FiniteTimeAction : public Action {
public:
    /// Length in seconds. Double, so a repeat of 2147483647 rounds keeps its precision.
    double getDuration() const { return m_duration; }

    /// Sets the action to progress `t`: 0 at its start, 1 at its end. Exactly 1 is the end
    /// and must leave the exact end state; easing may pass values a little outside 0..1
    /// on the way (an overshoot), which the action follows.
    virtual void update(double t) = 0;

    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    double m_duration = 0.0;
};

}  // namespace eng
