/*
 * Keeps a tree of retained children and turns it into draw calls each frame. Setters only mark the
 * transform dirty; the matrix is rebuilt on the next read, and `visit` combines it with the
 * parent's world matrix, using version numbers to skip subtrees' matrix work when nothing moved.
 * Actions and timers live in the director's managers, keyed by node pointer: they start paused
 * while the node is not running, `onEnter` resumes them and `onExit` pauses them. Tree changes
 * likewise go by the running flag, so a child added to a running node is entered at once.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "base/Maths.h"
#include "base/NotificationCenter.h"
#include "scene/Action.h"
#include "scene/ActionManager.h"
#include "scene/Director.h"
#include "scene/Touch.h"

namespace eng {
namespace {
int g_liveNodes = 0;
}

Node::Node() { ++g_liveNodes; }

Node::~Node() {
    // Timers and actions refer to this node by pointer: drop them before it goes.
    Director* director = Director::getInstance();
    director->getScheduler().unscheduleAllForTarget(this);
    director->getActionManager().removeAllActionsFromTarget(this);
    NotificationCenter::instance().removeAllObservers(this);
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the release.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    --g_liveNodes;
}

int Node::liveCount() { return g_liveNodes; }

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // The caller gets no reference of its own: unless a parent or a retain() holds the node, it
    // goes when the pool drains.
    node->autorelease();
    return node;
}

// --- tree ------------------------------------------------------------------------------

void Node::addChild(Node* child, int z, int tag) {
    assert(child && "addChild: null child");
    assert(child->m_parent == nullptr && "addChild: the child already has a parent");
    if (!child || child->m_parent) return;
    child->retain();
    child->m_parent = this;
    child->m_zOrder = z;
    child->m_tag = tag;
    child->m_arrival = m_nextArrival++;
    // The world matrix was made under another parent, or never, so it must be computed again even
    // if the child's own transform is unchanged.
    child->m_worldDirty = true;
    m_children.push_back(child);
    m_childrenDirty = true;
    // Comes last, so `onEnter` finds the child already linked, with its z-order and tag set.
    if (m_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    if (child->m_running) child->onExit();
    // Without cleanup the timers and actions stay registered but paused, and resume if the child
    // is added to a running node again.
    if (cleanupChild) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(it);
    // The tree's reference goes last, because this may delete the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (m_parent) m_parent->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> children;
    // Empties the member list first, so that callbacks run by the loop cannot disturb the vector
    // being walked.
    children.swap(m_children);
    for (Node* child : children) {
        if (child->m_running) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->m_parent = nullptr;
        child->release();
    }
}

// Searches direct children only. Tags need not be unique: the first match in the current list
// order wins, and sorting can change that order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->m_parent != this) return;
    child->m_zOrder = z;
    // A fresh arrival number puts the child after siblings of equal z. With arrivals 0, 1, 2 all
    // at z 0, reordering the first to z 0 gives it 3, so it now draws last.
    child->m_arrival = m_nextArrival++;
    m_childrenDirty = true;
}

void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

void Node::sortChildren() {
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
        return a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

// --- placement -------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    m_position = p;
    // Marks dirty even when the value is the same; `updateWorldTransform` then finds an equal
    // matrix and keeps the version.
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchor = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    m_scaleX = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    m_scaleY = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorForPosition = ignore;
    markTransformDirty();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// --- transforms ------------------------------------------------------------------------

const AffineTransform& Node::computeTransform() const {
    // An unrotated node skips the trigonometry and gets exact 1 and 0.
    float cosR = 1.0f, sinR = 0.0f;
    if (m_rotation != 0.0f) {
        const float rad = degreesToRadians(m_rotation);
        cosR = eng::math::cos(rad);
        sinR = eng::math::sin(rad);
    }
    // Scale, then rotate clockwise (y up).
    AffineTransform t;
    // At 90 degrees and scale 1 this gives a=0, b=-1, c=1, d=0, so the point (1, 0) goes to (0,
    // -1): right turns to down, which is clockwise with y up.
    t.a = cosR * m_scaleX;
    t.b = -sinR * m_scaleX;
    t.c = sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = m_position;
    if (m_ignoreAnchorForPosition) origin += anchor;
    // Moves the anchor onto `origin`. Example: size 100x50, anchor (0.5, 0.5), position (10, 10),
    // anchor ignored for position: origin is (60, 35). At scale 1 the corner lands on (10, 10); at
    // scale 2 on (-40, -15), growing evenly about the centre.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

// Walks up the parents instead of using `m_world`, so it is right even before the first visit or
// after a move in the same frame.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.then(p->nodeToParentTransform());
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->location()); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: null action");
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is not running; `onEnter` resumes
    // it.
    Director::getInstance()->getActionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

// --- timers ----------------------------------------------------------------------------

void Node::schedule(const std::string& name, float interval, TimerCallback callback) {
    schedule(name, interval, Scheduler::kRepeatForever, 0.0f, std::move(callback));
}

void Node::schedule(const std::string& name, float interval, unsigned ticks, float delay, TimerCallback callback) {
    Director::getInstance()->getScheduler().schedule(this, name, std::move(callback), interval, ticks, delay, !m_running);
}

void Node::scheduleOnce(const std::string& name, float delay, TimerCallback callback) {
    // A one-shot timer's single tick comes after `delay`.
    Director::getInstance()->getScheduler().schedule(this, name, std::move(callback), delay, 1, 0.0f, !m_running);
}

void Node::unschedule(const std::string& name) { Director::getInstance()->getScheduler().unschedule(this, name); }

bool Node::isScheduled(const std::string& name) const {
    return Director::getInstance()->getScheduler().isScheduled(this, name);
}

void Node::unscheduleAllTimers() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { Director::getInstance()->getScheduler().scheduleUpdate(this, !m_running); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

// --- life cycle ------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered, so a child added by one of their callbacks is entered
    // by `addChild`; the loop below then skips those already running.
    m_running = true;
    Director* director = Director::getInstance();
    director->getScheduler().resumeTarget(this);
    director->getActionManager().resumeTarget(this);
    sortChildrenIfNeeded();
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = m_children;
    // The extra reference keeps a child alive if a sibling's callback removes it; the parent check
    // then skips it.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->m_parent == this && !child->m_running) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    // Works on a retained copy for the same reason as `onEnter`, but in the opposite order:
    // children leave before this node pauses and stops running.
    std::vector<Node*> children = m_children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
        child->release();
    }
    Director* director = Director::getInstance();
    director->getScheduler().pauseTarget(this);
    director->getActionManager().pauseTarget(this);
    m_running = false;
}

// Recurses through the children but leaves them attached and the running flag as it is.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllTimers();
    unscheduleUpdate();
    for (Node* child : m_children) child->cleanup();
}

// --- drawing ---------------------------------------------------------------------------

void Node::updateWorldTransform(const AffineTransform& parentToWorld) {
    const AffineTransform world = nodeToParentTransform().then(parentToWorld);
    // Bit for bit: an equal transform gives the very same vertices, so what was derived
    // from it stays.
    if (std::memcmp(&world, &m_world, sizeof world) != 0) {
        m_world = world;
        // Children compare this number with the one they stored, so raising it makes them
        // recompute on their next visit.
        ++m_worldVersion;
    }
    // Compares addresses, not values: `visitWithChildren` hands down a reference to `m_world`
    // itself, and the version only describes that object.
    const bool fromParent = m_parent && &parentToWorld == &m_parent->m_world;
    m_parentWorldVersion = fromParent ? m_parent->m_worldVersion : 0;
    m_worldDirty = !fromParent;  // from anyone else: no version to go by, compute again
}

void Node::visit(DrawList& list, const AffineTransform& parentToWorld) {
    // Skips the whole subtree, whose world matrices may go stale. Once shown again, a child made
    // from parent version 3 that finds version 5 recomputes.
    if (!m_visible) return;
    // Nothing moved when the node's own transform is unchanged and the transform handed
    // down is the parent's world transform at the version this one was made from.
    if (m_worldDirty || !m_parent || &parentToWorld != &m_parent->m_world ||
        m_parentWorldVersion != m_parent->m_worldVersion) [[unlikely]]
        updateWorldTransform(parentToWorld);
    if (m_children.empty()) {
        draw(list, m_world);
        return;
    }
    visitWithChildren(list);
}

void Node::prefetchForVisit(const Node* node) {
    // The object's first line (its class), then the fields a visit of a node that did not
    // move reads, which run on into a sprite's own quad.
    __builtin_prefetch(node);
    // Covers 256 bytes from this field on, in steps of 64. It may run past the end of a small
    // node, which is harmless because a prefetch does not fault on a bad address.
    const char* hot = reinterpret_cast<const char*>(&node->m_transformDirty);
    for (int line = 0; line < 4; ++line) __builtin_prefetch(hot + 64 * line);
}

void Node::visitWithChildren(DrawList& list) {
    sortChildrenIfNeeded();
    const AffineTransform& toWorld = m_world;
    size_t i = 0;
    // Read once, so children must not be added or removed while the loops below run.
    const size_t count = m_children.size();
    // Each child sits somewhere else on the heap: keep the loads of the next few children
    // under way while this one draws.
    constexpr size_t kAhead = 4;
    // Primes the first four; after that, visiting child k fetches child k + 4. With 10 children,
    // visiting child 5 fetches the last one, 9.
    for (size_t k = 0; k < count && k < kAhead; ++k) prefetchForVisit(m_children[k]);
    auto visitChild = [&](size_t k) {
        if (k + kAhead < count) prefetchForVisit(m_children[k + kAhead]);
        m_children[k]->visit(list, toWorld);
    };
    // Relies on the sort above: `i` stops at the first child with z of 0 or more and the last loop
    // goes on from there. For z values -1, 0, 2 the order is -1, this node, 0, 2.
    for (; i < count && m_children[i]->m_zOrder < 0; ++i) visitChild(i);
    draw(list, toWorld);
    for (; i < count; ++i) visitChild(i);
}

}  // namespace eng
