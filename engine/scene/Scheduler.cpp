/*
 * Counts down named timers and calls per-frame updates for nodes, both driven by `update(dt)`.
 * While that call runs no record is destroyed: removals only set a flag and new timers wait in a
 * second list, so callbacks may schedule and unschedule. The end of the call merges that list and
 * sweeps the flagged records; outside it, removals sweep at once. Targets are plain pointers that
 * are not retained here, so a node must be unscheduled before it dies.
 */
#include "scene/Scheduler.h"

#include <algorithm>

#include "scene/Node.h"

namespace eng {
namespace {
// Counts Timer objects, so it still includes flagged records, which `timerCount` leaves out, until
// a sweep destroys them.
int g_liveTimers = 0;
// A frame that falls far behind fires a repeating timer at most this often, so a long
// stall cannot turn into thousands of callbacks at once.
constexpr int kMaxTicksPerFrame = 64;
}  // namespace

struct Scheduler::Timer {
    Node* target;
    std::string name;
    TimerCallback callback;
    float interval;
    unsigned ticksLeft;  // kRepeatForever: no end
    float untilNext;     // seconds until the next tick
    bool paused;
    // Set instead of erasing, so that a timer whose callback is running stays alive; lookups by
    // name treat it as gone.
    bool removed = false;

    Timer(Node* t, std::string n, TimerCallback cb, float iv, unsigned ticks, float first, bool p)
        : target(t), name(std::move(n)), callback(std::move(cb)), interval(iv), ticksLeft(ticks), untilNext(first), paused(p) {
        ++g_liveTimers;
    }
    ~Timer() { --g_liveTimers; }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
};

// Defined here because the header only declares Timer, and unique_ptr needs the complete type to
// destroy it.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

int Scheduler::liveTimerRecords() { return g_liveTimers; }

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : m_timers) n += t->removed ? 0 : 1;
    for (const auto& t : m_added) n += t->removed ? 0 : 1;
    return n;
}

void Scheduler::schedule(Node* target, const std::string& name, TimerCallback callback, float interval,
                         unsigned ticks, float delay, bool paused) {
    // Zero ticks must not get through: the countdown would wrap 0 to UINT_MAX, which is
    // kRepeatForever.
    if (!target || ticks == 0) return;
    if (isScheduled(target, name)) return;  // a pending timer keeps its time
    interval = std::max(0.0f, interval);
    // With interval 2, a delay of 0.5 gives ticks at 0.5, 2.5, 4.5; a delay of 0 gives 2, 4, 6.
    const float first = delay > 0.0f ? delay : interval;
    auto timer = std::make_unique<Timer>(target, name, std::move(callback), interval, ticks, first, paused);
    (m_updating ? m_added : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(const Node* target, const std::string& name) {
    auto mark = [&](std::vector<std::unique_ptr<Timer>>& list) {
        for (auto& t : list)
            if (!t->removed && t->target == target && t->name == name) t->removed = true;
    };
    mark(m_timers);
    mark(m_added);
    m_needsSweep = true;
    if (!m_updating) sweep();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto mark = [&](std::vector<std::unique_ptr<Timer>>& list) {
        for (auto& t : list)
            if (t->target == target) t->removed = true;
    };
    mark(m_timers);
    mark(m_added);
    unscheduleUpdate(target);
    m_needsSweep = true;
    if (!m_updating) sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    auto has = [&](const std::vector<std::unique_ptr<Timer>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& t) {
            return !t->removed && t->target == target && t->name == name;
        });
    };
    return has(m_timers) || has(m_added);
}

float Scheduler::timeToNextTick(const Node* target, const std::string& name) const {
    for (const auto* list : {&m_timers, &m_added})
        for (const auto& t : *list)
            if (!t->removed && t->target == target && t->name == name) return t->untilNext;
    return -1.0f;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (Updater& u : m_updaters)
        if (u.target == target && !u.removed) return;
    // Joins the list directly even during an update, so a target added by another's update can be
    // called in the same frame, unlike a new timer.
    m_updaters.push_back({target, paused, false});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Updater& u : m_updaters)
        if (u.target == target) u.removed = true;
    m_needsSweep = true;
    if (!m_updating) sweep();
}

void Scheduler::pauseTarget(const Node* target) {
    for (const auto* list : {&m_timers, &m_added})
        for (const auto& t : *list)
            if (t->target == target) t->paused = true;
    for (Updater& u : m_updaters)
        if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (const auto* list : {&m_timers, &m_added})
        for (const auto& t : *list)
            if (t->target == target) t->paused = false;
    for (Updater& u : m_updaters)
        if (u.target == target) u.paused = false;
}

void Scheduler::unscheduleAll() {
    if (m_updating) {
        for (auto& t : m_timers) t->removed = true;
        for (auto& t : m_added) t->removed = true;
        for (Updater& u : m_updaters) u.removed = true;
        m_needsSweep = true;
        return;
    }
    m_timers.clear();
    m_added.clear();
    m_updaters.clear();
}

void Scheduler::update(float dt) {
    m_updating = true;

    // Per-frame updates first (index loop: the list may grow while it runs).
    for (size_t i = 0; i < m_updaters.size(); ++i) {
        // Copied, because the target's `update` may append to the list and move its storage. The
        // flags are read just before the call, so a removal or pause made by an earlier target
        // counts at once.
        const Updater u = m_updaters[i];
        if (!u.removed && !u.paused) u.target->update(dt);
    }

    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer* t = m_timers[i].get();
        if (t->removed || t->paused) continue;
        t->untilNext -= dt;
        int fired = 0;
        // Catches up on missed periods: with interval 0.5, untilNext 0.5 and dt 1.2, the time goes
        // to -0.7, then -0.2, then 0.3, which makes two ticks. The small tolerance keeps float
        // rounding from pushing a due tick to the next frame.
        while (!t->removed && !t->paused && t->untilNext <= 1e-6f && fired < kMaxTicksPerFrame) {
            const float tickDt = t->interval > 0.0f ? t->interval : dt;
            // Counted before the callback runs, so on its last tick the name is already free and
            // the callback can schedule it again.
            if (t->ticksLeft != kRepeatForever && --t->ticksLeft == 0) t->removed = true;
            if (t->interval > 0.0f) {
                t->untilNext += t->interval;  // keeps the period: no drift
            } else {
                t->untilNext = 0.0f;  // every frame
            }
            ++fired;
            // Timers are only destroyed between updates, so the callback may unschedule
            // its own timer safely.
            t->callback(tickDt);
            if (t->interval <= 0.0f) break;
        }
        // Drops the backlog beyond the cap. With interval 0.01 and dt 1, 64 ticks leave -0.35,
        // which becomes 0, so the timer is simply due again next frame.
        if (fired >= kMaxTicksPerFrame && t->untilNext < 0.0f) t->untilNext = 0.0f;
    }

    m_updating = false;
    if (!m_added.empty()) {
        // Moved before the sweep, so a timer both added and unscheduled in this frame goes too.
        // New timers have not lost any of this frame's dt.
        for (auto& t : m_added) m_timers.push_back(std::move(t));
        m_added.clear();
    }
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(m_timers, [](const auto& t) { return t->removed; });
    std::erase_if(m_added, [](const auto& t) { return t->removed; });
    std::erase_if(m_updaters, [](const Updater& u) { return u.removed; });
    m_needsSweep = false;
}

}  // namespace eng
