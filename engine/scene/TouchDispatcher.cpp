/*
 * Turns finger events into ordered handler calls and remembers, per finger, which handlers claimed
 * it. The four entry points clean the coordinates and feed one routine, which updates the finger's
 * record, asks targeted handlers, then standard ones, and drops the record on end or cancel. The
 * handler list keeps its shape while calls run: additions wait in a pending list and removals only
 * set a flag. Both are settled when the outermost dispatch finishes.
 */
#include "scene/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/Touch.h"

namespace eng {

namespace {

/// Far beyond any real finger (a mouse dragged out of the window included), and short of
/// the spots where scenes park the sprites they do not use.
constexpr float kTouchLimit = 16384.0f;

/// A junk position from the platform becomes a point far off screen, never a number that
/// no layout, hit test or renderer can take.
Vec2 sane(Vec2 p) {
    // NaN is tested first because std::clamp would return it unchanged. Infinities do clamp, and
    // 20000 becomes 16384.
    auto clamp = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kTouchLimit, kTouchLimit); };
    return {clamp(p.x), clamp(p.y)};
}

}  // namespace

// The base destructor does not unregister anything. The dispatcher keeps raw pointers, so a
// delegate must be removed before it dies.
TargetedTouchDelegate::~TargetedTouchDelegate() = default;
StandardTouchDelegate::~StandardTouchDelegate() = default;

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::insert(Handler handler) {
    // Lower priority first; among equal priorities the later registration first.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
        // Stops at the first handler that must come later. With serial 1 at priority 0 in the
        // list, serial 2 at priority 0 goes in front of it, and priority 5 goes behind both.
        return h.priority > handler.priority || (h.priority == handler.priority && h.serial < handler.serial);
    });
    m_handlers.insert(pos, handler);
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows) {
    // A second registration is ignored, even with another priority; remove the delegate first to
    // change it.
    if (!delegate || hasKey(delegate)) return;
    // The serial is taken now, even if the handler has to wait, so registration order survives the
    // pending list.
    Handler h{delegate, delegate, nullptr, priority, swallows, m_nextSerial++, false};
    if (m_dispatching > 0) {
        m_pending.push_back(h);
    } else {
        insert(h);
    }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || hasKey(delegate)) return;
    Handler h{delegate, nullptr, delegate, priority, false, m_nextSerial++, false};
    if (m_dispatching > 0) {
        m_pending.push_back(h);
    } else {
        insert(h);
    }
}

bool TouchDispatcher::hasKey(const void* delegate) const {
    // Flagged entries do not count, so a delegate can be removed and added again within one
    // dispatch.
    auto live = [&](const Handler& h) { return h.key == delegate && !h.removed; };
    return std::any_of(m_handlers.begin(), m_handlers.end(), live) ||
           std::any_of(m_pending.begin(), m_pending.end(), live);
}

void TouchDispatcher::removeKey(const void* delegate) {
    // Erasing here would shift the entries under a running loop, so they are flagged first and
    // erased only when idle.
    for (Handler& h : m_handlers)
        if (h.key == delegate) h.removed = true;
    std::erase_if(m_pending, [&](const Handler& h) { return h.key == delegate; });
    if (m_dispatching == 0) std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler& h : m_handlers) h.removed = true;
    m_pending.clear();
    if (m_dispatching == 0) m_handlers.clear();
}

void TouchDispatcher::applyPending() {
    std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
    // Insertion sorts by priority and serial, so the order of the pending list does not matter.
    std::vector<Handler> pending;
    pending.swap(m_pending);
    for (const Handler& h : pending) insert(h);
}

void TouchDispatcher::touchBegan(int id, Vec2 design, Vec2 view) { dispatch(Phase::Began, id, sane(design), sane(view)); }
void TouchDispatcher::touchMoved(int id, Vec2 design, Vec2 view) { dispatch(Phase::Moved, id, sane(design), sane(view)); }
void TouchDispatcher::touchEnded(int id, Vec2 design, Vec2 view) { dispatch(Phase::Ended, id, sane(design), sane(view)); }
void TouchDispatcher::touchCancelled(int id, Vec2 design, Vec2 view) {
    dispatch(Phase::Cancelled, id, sane(design), sane(view));
}

void TouchDispatcher::cancelAll() {
    // Ids are copied first because each cancel erases its entry from the map being walked.
    std::vector<int> ids;
    for (const auto& [id, active] : m_touches) ids.push_back(id);
    for (int id : ids) {
        const Touch& t = *m_touches.at(id).touch;
        dispatch(Phase::Cancelled, id, t.location(), t.locationInView());
    }
}

void TouchDispatcher::dispatch(Phase phase, int id, Vec2 design, Vec2 view) {
    if (!m_enabled) return;
    if (m_held) {
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            m_touches.erase(id);
        } else if (auto found = m_touches.find(id); found != m_touches.end()) {
            // Tracking the position while held keeps the first delta after release down to the
            // latest step.
            found->second.touch->moveTo(design, view);
        }
        return;
    }
    if (phase == Phase::Began) {
        // This call also erases the old record; otherwise emplace would keep it and discard the
        // new touch.
        if (m_touches.count(id)) dispatch(Phase::Cancelled, id, design, view);  // a lost "up"
        ActiveTouch active;
        active.touch = std::make_unique<Touch>(id, design, view);
        m_touches.emplace(id, std::move(active));
    }
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;  // moved/ended for a finger we never saw go down
    ActiveTouch& active = found->second;
    Touch* touch = active.touch.get();
    if (phase != Phase::Began) touch->moveTo(design, view);

    // A counter, not a flag, since a callback may start another dispatch.
    ++m_dispatching;
    // Targeted handlers. Indexing is safe: the list does not change shape while dispatching.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& h = m_handlers[i];
        if (h.removed || !h.targeted) continue;
        if (phase == Phase::Began) {
            Node* owner = h.targeted->touchOwnerNode();
            // Visibility is checked only on began, so a claimer hidden mid-touch still gets the
            // remaining events.
            if (owner && (!owner->isRunning() || !owner->isVisibleInTree())) continue;
            if (h.targeted->onTouchBegan(touch)) {
                // Claims store serials, not pointers: a delegate removed and registered again gets
                // a new serial and does not inherit the old touch.
                active.claimedBy.push_back(h.serial);
                if (h.swallows) {
                    // Kept for the touch's lifetime, so standard handlers miss its later phases
                    // too, even if the swallowing handler is removed.
                    active.swallowed = true;
                    break;
                }
            }
        } else {
            if (std::find(active.claimedBy.begin(), active.claimedBy.end(), h.serial) == active.claimedBy.end()) continue;
            switch (phase) {
                case Phase::Moved: h.targeted->onTouchMoved(touch); break;
                case Phase::Ended: h.targeted->onTouchEnded(touch); break;
                case Phase::Cancelled: h.targeted->onTouchCancelled(touch); break;
                case Phase::Began: break;
            }
        }
    }
    // Standard handlers see the touch unless a targeted handler swallowed it.
    if (!active.swallowed) {
        std::vector<Touch*> set{touch};
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            Handler& h = m_handlers[i];
            if (h.removed || !h.standard) continue;
            switch (phase) {
                case Phase::Began: h.standard->onTouchesBegan(set); break;
                case Phase::Moved: h.standard->onTouchesMoved(set); break;
                case Phase::Ended: h.standard->onTouchesEnded(set); break;
                case Phase::Cancelled: h.standard->onTouchesCancelled(set); break;
            }
        }
    }
    --m_dispatching;
    if (m_dispatching == 0) applyPending();
    // Comes last because the callbacks use this Touch; handlers must not keep the pointer beyond
    // the end or cancel call.
    if (phase == Phase::Ended || phase == Phase::Cancelled) m_touches.erase(id);
}

}  // namespace eng
