#pragma once

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace eng {

/// Base of the actions that move their target. They add up: each moves the node by the
/// change of its own offset, keeping what other actions (a hop running beside a move) or
/// the game did to the position meanwhile. With nothing else moving the node, the end
/// position is exactly the "to" point (or start + delta).
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    PositionAction() = default;
    /// Puts the target at `position` plus the drift others caused since the start.
    void placeTarget(const Vec2& position);

    Vec2 m_start;

private:
    Vec2 m_last;
    Vec2 m_drift;
};

/// Moves the target by a distance.
class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void update(double t) override;
    MoveBy* clone() const override { return create(static_cast<float>(m_duration), m_delta); }

private:
    Vec2 m_delta;
};

/// Moves the target to a point.
class MoveTo : public PositionAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveTo* clone() const override { return create(static_cast<float>(m_duration), m_end); }

private:
    Vec2 m_end;
    Vec2 m_delta;
};

/// Moves the target by a distance in `jumps` parabolic hops of `height`.
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void update(double t) override;
    JumpBy* clone() const override { return create(static_cast<float>(m_duration), m_delta, m_height, m_jumps); }

protected:
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
};

/// Hops the target to a point in `jumps` parabolic hops of `height`.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    JumpTo* clone() const override { return create(static_cast<float>(m_duration), m_end, m_height, m_jumps); }

private:
    Vec2 m_end;
};

}  // namespace eng
