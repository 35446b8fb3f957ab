#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/Geometry.h"

namespace eng {

class Node;
class Touch;

/// A single-touch handler: it may claim a touch on began and then alone receives that
/// touch's moved, ended and cancelled events.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate();
    /// The node whose visibility gates the handler: an invisible node (or one with an
    /// invisible ancestor) is never asked. May be nullptr for handlers without a node.
    virtual Node* touchOwnerNode() = 0;
    /// Return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

/// A multi-touch handler (a touch-enabled layer): it sees every touch no targeted handler
/// swallowed.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate();
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

/// Routes touches: targeted handlers first, by priority (lower first; among equal
/// priorities the one registered later first), each may claim and may swallow; then the
/// standard handlers, in the same order, with the touches left over.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallows);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    /// Safe during dispatch: a removed handler is not asked again. (Two overloads, so a class
    /// that is both kinds of handler must say which one it removes.)
    void removeDelegate(TargetedTouchDelegate* delegate) { removeKey(delegate); }
    void removeDelegate(StandardTouchDelegate* delegate) { removeKey(delegate); }
    void removeAllDelegates();
    bool hasDelegate(TargetedTouchDelegate* delegate) const { return hasKey(delegate); }
    bool hasDelegate(StandardTouchDelegate* delegate) const { return hasKey(delegate); }

    /// Design and view locations per finger. `id` is the platform's finger id. Positions
    /// are clamped to a range far beyond the screen (NaN becomes 0).
    void touchBegan(int id, Vec2 design, Vec2 view);
    void touchMoved(int id, Vec2 design, Vec2 view);
    void touchEnded(int id, Vec2 design, Vec2 view);
    void touchCancelled(int id, Vec2 design, Vec2 view);
    /// Cancels every finger that is down (used when the scene changes under a finger).
    void cancelAll();

    void setDispatchEnabled(bool enabled) { m_enabled = enabled; }
    /// While held (the running scene has asked to be replaced) no handler is asked: fingers
    /// put down meanwhile are ignored until they lift, fingers lifted meanwhile are forgotten,
    /// and a finger that stays down reaches the next scene's handlers with its next move.
    void setHeld(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }
    size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        void* key;  // identity for removal
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        int priority;
        bool swallows;
        uint64_t serial;  // registration order
        bool removed;
    };
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<uint64_t> claimedBy;  // serials of targeted handlers that claimed it
        bool swallowed = false;
    };

    void insert(Handler handler);
    void removeKey(const void* key);
    bool hasKey(const void* key) const;
    void dispatch(Phase phase, int id, Vec2 design, Vec2 view);
    void applyPending();

    std::vector<Handler> m_handlers;  // sorted: priority ascending, serial descending
    std::vector<Handler> m_pending;   // registered during a dispatch
    std::map<int, ActiveTouch> m_touches;
    uint64_t m_nextSerial = 1;
    int m_dispatching = 0;
    bool m_enabled = true;
    bool m_held = false;
};

}  // namespace eng
