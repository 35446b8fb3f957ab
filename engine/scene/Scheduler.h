#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

using TimerCallback = std::function<void(float dt)>;

/// Per-node timers keyed by (node, name), and per-frame update callbacks.
///
/// - Scheduling a name that is already pending on that node does nothing: the pending timer
///   keeps its time and period.
/// - A repeating timer first fires one period after it was scheduled (or after `delay`
///   when one is given) and then every period, without drift.
/// - Unscheduling by name removes the timer whether one-shot or repeating, whoever
///   scheduled it. Timers of nodes outside the running scene are paused.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// `ticks` is the total number of times the callback runs (kRepeatForever for no end).
    void schedule(Node* target, const std::string& name, TimerCallback callback, float interval,
                  unsigned ticks, float delay, bool paused);
    void unschedule(const Node* target, const std::string& name);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const Node* target, const std::string& name) const;
    /// The time left before the named timer next fires, or a negative number when none is pending.
    float timeToNextTick(const Node* target, const std::string& name) const;

    /// Calls `target->update(dt)` every frame (before timers fire).
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void unscheduleAll();

    /// Runs update callbacks, then every due timer. Timers scheduled meanwhile wait for the next frame.
    void update(float dt);

    /// Timer records alive (pending, not yet swept), to find leaks.
    size_t timerCount() const;
    static int liveTimerRecords();

private:
    struct Timer;
    struct Updater {
        Node* target;
        bool paused;
        bool removed;
    };
    void sweep();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_added;  // scheduled during update
    std::vector<Updater> m_updaters;
    bool m_updating = false;
    bool m_needsSweep = false;
};

}  // namespace eng
