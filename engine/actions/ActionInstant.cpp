/*
 * Starting an instant action rearms m_done, and the next step calls update(1.0) once, whatever its
 * dt. A composite calls update directly, where m_done is not consulted. An update whose target or
 * function is missing does nothing.
 */
#include "actions/ActionInstant.h"

#include "scene/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    if (m_done) return;
    // Set before update, so a callback that steps this same action again finds it done and cannot
    // run twice.
    m_done = true;
    update(1.0);
}

namespace {
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(double) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(double) {
    if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->m_position = position;
    return autoreleased(action);
}
void Place::update(double) {
    if (m_target) m_target->setPosition(m_position);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    return autoreleased(action);
}
// Runs even without a target, unlike CallFuncN, which needs both a function and a node to pass to
// it.
void CallFunc::update(double) {
    if (m_function) m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->m_function = std::move(function);
    return autoreleased(action);
}
void CallFuncN::update(double) {
    if (m_function && m_target) m_function(m_target);
}

}  // namespace eng
