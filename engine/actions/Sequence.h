#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "actions/ActionInterval.h"

namespace eng {

/// Runs actions one after another. Each part starts when the one before it has ended, so
/// it starts from the state its predecessor left. However large a step, every part is
/// brought to its end state in order, and each instant part (a CallFunc) runs exactly once.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Sequence* clone() const override;

    size_t size() const { return m_parts.size(); }

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        double start;              // seconds into the sequence
        double end;
    };
    Sequence() = default;

    std::vector<Part> m_parts;
    size_t m_current = 0;  // the first part that has not ended
    bool m_currentStarted = false;
};

/// Runs actions together; it lasts as long as the longest. Every part starts at once, from
/// the same state of the target.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create({first, static_cast<FiniteTimeAction*>(more)...});
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Spawn* clone() const override;

    size_t size() const { return m_parts.size(); }

private:
    struct Part {
        FiniteTimeAction* action;  // retained
        bool running;
    };
    Spawn() = default;

    std::vector<Part> m_parts;
};

}  // namespace eng
