#pragma once

#include "base/Ref.h"

namespace eng {

class Node;

/// Something that changes a node over time. The ActionManager steps every running action
/// once per frame until it reports done, then drops it. Concrete actions live in actions/.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override;

    /// Called when the action starts running on `target`.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Called when the action stops (finished, or removed early).
    virtual void stop() { m_target = nullptr; }
    /// Advances the action by `dt` seconds (already multiplied by any speed factor).
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /// Actions alive in the process, to find leaks.
    static int liveCount();

protected:
    Action();

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

}  // namespace eng
