#pragma once

#include <functional>

#include "actions/FiniteTimeAction.h"
#include "base/Geometry.h"

namespace eng {

/// An action that happens at once: it acts on its first step (or when a sequence reaches
/// it) and is then done. A composite runs it exactly once however large the time step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;
    bool m_done = false;
};

/// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(double t) override;
    Show* clone() const override { return create(); }
};

/// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double t) override;
    Hide* clone() const override { return create(); }
};

/// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(double t) override;
    Place* clone() const override { return create(m_position); }

private:
    Vec2 m_position;
};

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(double t) override;
    CallFunc* clone() const override { return create(m_function); }

private:
    std::function<void()> m_function;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(double t) override;
    CallFuncN* clone() const override { return create(m_function); }

private:
    std::function<void(Node*)> m_function;
};

}  // namespace eng
