#pragma once

#include "scene/Layer.h"
#include "scene/TouchDispatcher.h"

namespace eng {

/// A horizontal strip that a finger drags sideways. Its children live in a container node
/// whose position is the content offset: the offset's y stays exactly what it is given
/// (an offset of (0, -440) lowers the content by 440 for good), and dragging changes only x.
/// What lies outside the view rectangle is clipped away when drawn.
///
/// It takes single touches at priority 0 and never swallows them, so the scene's own layers
/// and a touch-down menu inside the strip see the same touch. A touch starts a drag only
/// when it lands inside the view rectangle while the strip is visible and switched on.
/// After the finger lifts the strip glides on a little and settles back inside its bounds
/// (the content's left edge no further right than the view's, its right edge no further
/// left than the view's).
///
/// NOTE: clipping is drawing only. Items inside (menus) hit-test through the offset by
/// node-space conversion, and an item scrolled outside the view can still be touched where
/// it lies.
class ScrollView : public Layer, public TargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = 0;
    /// Seconds an animated offset change (and the settle back into bounds) takes.
    static constexpr float kAnimationSeconds = 0.15f;

    /// A strip showing `viewSize` of `container` (nullptr: an empty container is made).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    ~ScrollView() override;

    bool initWithViewSize(const Size& viewSize, Node* container);

    /// The size of the visible window onto the content.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    /// Sets the size of the scrollable content (the container's content size).
    void setContentSize(const Size& size) override;
    Node* getContainer() const { return m_container; }
    /// Replaces the container (the old one and its children leave the strip).
    void setContainer(Node* container);

    /// Where the content's origin sits relative to the view's bottom-left corner.
    Vec2 getContentOffset() const;
    /// Moves the content at once, or over kAnimationSeconds with an action.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    /// The lowest and highest x the offset settles into.
    float minOffsetX() const;
    float maxOffsetX() const { return 0.0f; }

    /// Turns the strip's touch handler on or off. Switching it off mid-drag ends the drag
    /// and settles the strip.
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override { return m_touchOn; }
    void setClippingToBounds(bool clip) { m_clipping = clip; }
    bool isClippingToBounds() const { return m_clipping; }
    bool isDragging() const { return m_dragTouch >= 0; }

    /// Children go into the container, so they scroll.
    void addChild(Node* child, int z, int tag) override;
    using Layer::addChild;
    void removeChild(Node* child, bool cleanup = true) override;

    void onEnter() override;
    void onExit() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

    // --- single-touch handler -------------------------------------------------------------
    Node* touchOwnerNode() override { return this; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

private:
    void endDrag(bool glide);
    void stopOffsetAnimation();
    /// One frame of gliding after the finger lifted.
    void glide(float dt);
    /// Brings the offset back inside the bounds (animated), if it is outside.
    void settle();

    Node* m_container = nullptr;  // a child; the child list owns it
    Size m_viewSize;
    bool m_touchOn = true;
    bool m_registered = false;
    bool m_clipping = true;
    int m_dragTouch = -1;    // id of the finger dragging, -1 when none
    float m_velocity = 0.0f;  // units per second along x
    double m_lastMoveTime = 0.0;
    float m_lastMoveX = 0.0f;
};

}  // namespace eng
