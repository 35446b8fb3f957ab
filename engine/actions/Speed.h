#pragma once

#include "scene/Action.h"

namespace eng {

/// Plays an action faster or slower: every step of the inner action is multiplied by the
/// factor (0.5 doubles every duration). The factor may change while it runs.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return m_inner->isDone(); }
    Speed* clone() const override { return create(m_inner->clone(), m_speed); }

    float getSpeed() const { return m_speed; }
    /// Negative factors count as 0 (the action holds still).
    void setSpeed(float speed) { m_speed = speed > 0.0f ? speed : 0.0f; }
    Action* innerAction() const { return m_inner; }

private:
    Speed() = default;

    Action* m_inner = nullptr;  // retained
    float m_speed = 1.0f;
    bool m_innerRunning = false;
};

}  // namespace eng
