#pragma once

#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

/// Runs actions on nodes. Actions of nodes that are not in the running scene are paused.
/// Each running action holds one reference until it is done or removed.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    /// Unfinished actions on `target`.
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAll();

    /// Steps every unpaused action by `dt`, then removes those that are done.
    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions;
        bool paused = false;
    };
    void sweep();

    struct Slot {
        const Node* target;
        Entry* entry;  // in m_targets: its elements stay put whatever is added
    };

    std::unordered_map<const Node*, Entry> m_targets;
    std::vector<Slot> m_order;  // targets in the order they first ran an action
    bool m_updating = false;
    bool m_needsSweep = false;
};

}  // namespace eng
