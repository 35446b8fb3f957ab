/*
 * Moves a container node sideways under a finger and clips its drawing to the view rectangle. The
 * container's position is the only record of the offset; drags, the glide timer and a tagged move
 * action all write to it, so a new touch or a newly set offset first stops the other two. A touch
 * passes from onTouchBegan through onTouchMoved, which measures speed, to endDrag, which starts a
 * glide or settles the strip at once. A glide finishes by settling too. Touches arrive only while
 * the strip is registered with the dispatcher, which m_registered tracks.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "actions/Ease.h"
#include "actions/Move.h"
#include "base/Maths.h"
#include "render/DrawList.h"
#include "scene/Director.h"
#include "scene/Touch.h"

namespace eng {
namespace {

constexpr int kOffsetActionTag = 0x5C2011;
const char* const kGlideTimer = "ScrollView.glide";
// Gliding loses 5 % of its speed per 1/60 s frame and stops below this speed (units/s).
constexpr double kGlideKeptPerFrame = 0.95;
constexpr float kGlideStopSpeed = 30.0f;
// A finger that rests this long before lifting lets the strip stop where it is.
constexpr double kRestSeconds = 0.1;

}  // namespace

// The result is autoreleased, so the caller must add it to a parent or retain it to keep it.
ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() { return create(Size(200, 200)); }

ScrollView::~ScrollView() {
    // Runs whatever m_registered says, so that the dispatcher keeps no pointer to a destroyed
    // strip.
    Director::getInstance()->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    // Scaled or turned about the view's corner, where its offset is measured from.
    setAnchorPoint({0, 0});
    m_viewSize = viewSize;
    setContainer(container ? container : Node::create());
    const Size given = m_container->getContentSize();
    // One positive dimension is enough to keep the container's own size. An empty container takes
    // the view's size, which leaves nothing to scroll until setContentSize is called.
    setContentSize(given.width > 0 || given.height > 0 ? given : viewSize);
    return true;
}

void ScrollView::setViewSize(const Size& size) { m_viewSize = size; }

void ScrollView::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (m_container) m_container->setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    // Putting the current container in again must do nothing, as the removal below could destroy
    // it.
    if (!container || container == m_container) return;
    if (m_container) {
        stopOffsetAnimation();
        Layer::removeChild(m_container);
    }
    m_container = container;
    m_container->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the corner, position equals offset and scaling grows the content to the
    // right and up, as minOffsetX assumes.
    m_container->setAnchorPoint({0, 0});
    m_container->setPosition(0, 0);
    Layer::addChild(m_container, 0, m_container->getTag());
}

void ScrollView::addChild(Node* child, int z, int tag) {
    if (m_container && child != m_container) {
        m_container->addChild(child, z, tag);
    } else {
        Layer::addChild(child, z, tag);
    }
}

void ScrollView::removeChild(Node* child, bool cleanupChild) {
    if (child && m_container && child != m_container && child->getParent() == m_container) {
        m_container->removeChild(child, cleanupChild);
    } else {
        // Cleared before the removal, which may destroy the node. Without a container the offset
        // reads as zero, and later children go directly under the strip.
        if (child && child == m_container) m_container = nullptr;
        Layer::removeChild(child, cleanupChild);
    }
}

// --- offset ----------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Vec2(); }

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (!m_container) return;
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationSeconds);
        return;
    }
    // A glide or move still running would overwrite the new position on its next frame. The offset
    // is not clamped here.
    stopOffsetAnimation();
    m_container->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!m_container) return;
    stopOffsetAnimation();
    Action* move = EaseOut::create(MoveTo::create(seconds, offset), 2.0f);
    // The tag lets stopOffsetAnimation end this move without touching other actions on the
    // container.
    move->setTag(kOffsetActionTag);
    m_container->runAction(move);
}

void ScrollView::stopOffsetAnimation() {
    unschedule(kGlideTimer);
    m_velocity = 0.0f;
    if (m_container) m_container->stopActionByTag(kOffsetActionTag);
}

float ScrollView::minOffsetX() const {
    if (!m_container) return 0.0f;
    // A view 200 wide over content 500 wide gives -300; at scale 2 it gives -800. Content 150 wide
    // would give 50, so the cap at 0 keeps the lower limit from passing the upper one, which
    // std::clamp in settle requires.
    return std::min(0.0f, m_viewSize.width - m_container->getContentSize().width * m_container->getScaleX());
}

void ScrollView::settle() {
    if (!m_container) return;
    const Vec2 offset = getContentOffset();
    const float x = std::clamp(offset.x, minOffsetX(), maxOffsetX());
    // For limits -300 and 0, an offset of 40 goes to 0 and -350 to -300, while -120 comes back
    // from the clamp unchanged and starts no action.
    if (x != offset.x) setContentOffsetInDuration({x, offset.y}, kAnimationSeconds);
}

void ScrollView::glide(float dt) {
    if (!m_container) return;
    const Vec2 offset = getContentOffset();
    const float x = offset.x + m_velocity * dt;
    m_container->setPosition(x, offset.y);
    // The exponent makes the slowdown independent of frame rate: a 1/30 s frame keeps 0.95
    // squared, or 0.9025, of the speed. From 300 units/s at 60 frames a second, the glide drops
    // below 30 after 45 frames.
    m_velocity = static_cast<float>(m_velocity * eng::math::pow(kGlideKeptPerFrame, dt * 60.0));
    if (std::fabs(m_velocity) < kGlideStopSpeed || x < minOffsetX() || x > maxOffsetX()) {
        unschedule(kGlideTimer);
        m_velocity = 0.0f;
        settle();
    }
}

// --- touch registration ----------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (m_touchOn == enabled) return;
    m_touchOn = enabled;
    // Outside a running scene only the flag changes; onEnter registers later if it is set.
    if (!isRunning()) return;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (enabled && !m_registered) {
        dispatcher.addTargetedDelegate(this, kTouchPriority, false);
        m_registered = true;
    } else if (!enabled && m_registered) {
        dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        m_registered = false;
        if (isDragging()) endDrag(false);
    }
}

void ScrollView::onEnter() {
    if (m_touchOn && !m_registered) {
        Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
        m_registered = true;
    }
    Layer::onEnter();
}

void ScrollView::onExit() {
    if (m_registered) {
        Director::getInstance()->getTouchDispatcher().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
        m_registered = false;
    }
    // Dropped without endDrag, so leaving the scene starts neither a glide nor a settle, and the
    // offset stays where it is.
    m_dragTouch = -1;
    Layer::onExit();
}

// --- drawing ---------------------------------------------------------------------------

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    if (!m_clipping) {
        Layer::visit(list, parentToWorld);
        return;
    }
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    // The clip needs the strip's own transform included, while Layer::visit still gets the
    // parent's. Each push must be matched by the pop below, or the clip would reach nodes drawn
    // later.
    list.pushClip(toWorld.applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    Layer::visit(list, parentToWorld);
    list.popClip();
}

// --- touches ---------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!m_touchOn || isDragging() || !m_container || !isVisibleInTree()) return false;
    const Vec2 local = convertTouchToNodeSpace(touch);
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) return false;
    // Comes after the hit test, so a touch elsewhere leaves a glide running. It also zeroes the
    // speed, so a tap that catches a moving strip does not send it off again.
    stopOffsetAnimation();
    m_dragTouch = touch->id();
    m_lastMoveTime = Director::getInstance()->totalTime();
    m_lastMoveX = getContentOffset().x;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->id() != m_dragTouch || !m_container || !isVisibleInTree()) return;
    // Both points are converted so that the content keeps up with the finger when the strip is
    // scaled: at scale 2, a finger movement of 10 shifts the offset by 5.
    const float dx = convertToNodeSpace(touch->location()).x - convertToNodeSpace(touch->previousLocation()).x;
    const Vec2 offset = getContentOffset();
    m_container->setPosition(offset.x + dx, offset.y);
    // Speed over the last frame that moved (several moves may arrive in one frame).
    const double now = Director::getInstance()->totalTime();
    // Also prevents a division by zero. A second move in the same frame shifts the content but
    // leaves m_lastMoveX alone, so its distance counts towards the next frame's speed.
    if (now > m_lastMoveTime) {
        m_velocity = static_cast<float>((offset.x + dx - m_lastMoveX) / (now - m_lastMoveTime));
        m_lastMoveTime = now;
        m_lastMoveX = offset.x + dx;
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->id() != m_dragTouch) return;
    endDrag(isVisibleInTree());
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->id() != m_dragTouch) return;
    endDrag(false);
}

void ScrollView::endDrag(bool mayGlide) {
    m_dragTouch = -1;
    const bool resting = Director::getInstance()->totalTime() - m_lastMoveTime > kRestSeconds;
    if (mayGlide && !resting && std::fabs(m_velocity) >= kGlideStopSpeed) {
        // An interval of 0 runs glide on every frame. It settles the strip itself when it ends,
        // hence the return before settle.
        schedule(kGlideTimer, 0.0f, [this](float dt) { glide(dt); });
        return;
    }
    m_velocity = 0.0f;
    settle();
}

}  // namespace eng
