/*
 * Keeps a list of actions for each node and steps them once per update(), in the order the nodes
 * first got an action. Removing an action nulls its slot rather than erasing it, so loops over a
 * list keep valid indices; sweep() then drops null slots and empty entries. During update() the
 * sweep waits until the end, outside it a removal sweeps at once. The constructor and destructor
 * of Action also live here and keep the count of live actions.
 */
#include "scene/ActionManager.h"

#include <algorithm>

#include "scene/Action.h"

namespace eng {
namespace {
// A plain int with no locking, so actions must be created and destroyed on one thread.
int g_liveActions = 0;
}

Action::Action() { ++g_liveActions; }
Action::~Action() { --g_liveActions; }
int Action::liveCount() { return g_liveActions; }

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // `paused` counts only for a target with no entry yet; a later action takes on the state the
    // entry already has.
    auto [it, inserted] = m_targets.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        m_order.push_back({target, &it->second});
    }
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [target, entry] : m_targets) {
        for (Action*& a : entry.actions) {
            if (a != action) continue;
            // Nulled before stop(), which may add an action to this target and reallocate the
            // vector that `a` refers into.
            a = nullptr;
            m_needsSweep = true;
            if (!action->isDone()) action->stop();
            action->release();
            if (!m_updating) sweep();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    // Detach first: stopping an action may run code that touches this list.
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    // The same number of null slots goes back, so an update() in progress keeps its indices, and
    // an action that stop() adds lands behind them and survives.
    it->second.actions.assign(actions.size(), nullptr);
    m_needsSweep = true;
    for (Action* a : actions) {
        if (!a) continue;
        a->stop();
        a->release();
    }
    if (!m_updating) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return nullptr;
    for (Action* a : it->second.actions)
        if (a && a->tag() == tag) return a;
    return nullptr;
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return 0;
    int n = 0;
    for (Action* a : it->second.actions)
        if (a && !a->isDone()) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

void ActionManager::removeAll() {
    // A copy, because the sweep after a removal erases from m_order.
    std::vector<Slot> order = m_order;
    for (const Slot& slot : order) removeAllActionsFromTarget(const_cast<Node*>(slot.target));
    if (!m_updating) {
        m_targets.clear();
        m_order.clear();
    }
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Entries are only erased by sweep(), and references into an unordered_map survive
    // rehashing, so an entry stays valid while its actions step (and start others).
    const size_t targetCount = m_order.size();
    for (size_t ti = 0; ti < targetCount; ++ti) {
        Entry& entry = *m_order[ti].entry;
        // Actions started during this frame take their first step next frame.
        const size_t actionCount = entry.actions.size();
        for (size_t ai = 0; ai < actionCount && ai < entry.actions.size() && !entry.paused; ++ai) {
            Action* a = entry.actions[ai];
            if (!a || a->isDone()) continue;
            a->retain();  // the step may remove it
            a->step(dt);
            // The step may have removed the action itself; its slot is then null and the manager's
            // reference already given back, so it must not be released again here.
            if (ai < entry.actions.size() && entry.actions[ai] == a && a->isDone()) {
                entry.actions[ai] = nullptr;
                m_needsSweep = true;
                a->stop();
                a->release();
            }
            a->release();
        }
    }
    m_updating = false;
    sweep();
}

void ActionManager::sweep() {
    if (!m_needsSweep) return;
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        std::erase(it->second.actions, nullptr);
        if (it->second.actions.empty()) {
            // The slot goes before the entry it points to, while it->first can still be read.
            std::erase_if(m_order, [&](const Slot& slot) { return slot.target == it->first; });
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
    m_needsSweep = false;
}

}  // namespace eng
