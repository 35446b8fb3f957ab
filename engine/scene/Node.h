#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Scheduler.h"

namespace eng {

class Action;
class DrawList;
class Touch;

/// The scene-graph element: a transform, a content size, children and their z-order,
/// actions and timers.
///
/// Transform: the node's point p maps to the parent as R * S * (p - anchorInPoints) +
/// position, where the anchor is a fraction of the content size; nodes that ignore the
/// anchor for their position (layers, scenes) add anchorInPoints back, so their bottom-left
/// corner sits at `position` while they still scale and rotate about the anchor.
/// Rotation is in degrees, clockwise-positive.
///
/// Children draw in (z, order of arrival); z < 0 below the node's own drawing. Opacity and
/// colour belong to each node alone (no cascade).
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------------------
    virtual void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z) { addChild(child, z, child ? child->m_tag : kNoTag); }
    void addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kNoTag); }
    /// Removes a child; with `cleanup` its actions and timers (and its children's) stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    void reorderChild(Node* child, int z);

    // --- placement --------------------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    /// The horizontal scale (the uniform scale when both are equal).
    float getScale() const { return m_scaleX; }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    // --- look -------------------------------------------------------------------------
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    /// True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // --- transforms -------------------------------------------------------------------
    const AffineTransform& nodeToParentTransform() const {
        return m_transformDirty ? computeTransform() : m_transform;
    }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
    /// The touch's design location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rectangle under the node-to-parent transform, in the parent's space
    /// (also for invisible nodes and nodes at scale 0).
    Rect boundingBox() const;

    // --- actions ----------------------------------------------------------------------
    /// Starts an action on this node (the manager retains it); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// Unfinished actions on this node.
    int numberOfRunningActions() const;

    // --- timers -----------------------------------------------------------------------
    /// Repeats `callback` every `interval` seconds (0: every frame) until unscheduled.
    void schedule(const std::string& name, float interval, TimerCallback callback);
    /// Runs `callback` `ticks` times in all, the first after `delay` seconds (or one period).
    void schedule(const std::string& name, float interval, unsigned ticks, float delay, TimerCallback callback);
    void scheduleOnce(const std::string& name, float delay, TimerCallback callback);
    void unschedule(const std::string& name);
    bool isScheduled(const std::string& name) const;
    void unscheduleAllTimers();
    /// Calls `update(dt)` every frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // --- life cycle -------------------------------------------------------------------
    /// Called when the node joins the running scene; starts its paused timers and actions.
    virtual void onEnter();
    /// Called when the node leaves the running scene; pauses its timers and actions.
    virtual void onExit();
    /// Stops every action and timer of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- drawing ----------------------------------------------------------------------
    /// Appends this node and its visible children to the draw list.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
    /// Appends the node's own quads; `toWorld` maps node space to design space.
    virtual void draw(DrawList& list, const AffineTransform& toWorld) { (void)list; (void)toWorld; }

    /// Nodes alive in the process, to find leaks.
    static int liveCount();

protected:
    Node();
    void sortChildrenIfNeeded() {
        if (m_childrenDirty) sortChildren();
    }
    void markTransformDirty() {
        m_transformDirty = true;
        m_worldDirty = true;
    }
    /// Node to world as of the last `visit` (inside `draw` it is the `toWorld` given).
    /// `worldVersion()` changes whenever its value does, so what a node derives from it
    /// can be kept while the version stays.
    const AffineTransform& cachedWorldTransform() const { return m_world; }
    uint64_t worldVersion() const { return m_worldVersion; }

private:
    const AffineTransform& computeTransform() const;
    void sortChildren();
    void updateWorldTransform(const AffineTransform& parentToWorld);
    void visitWithChildren(DrawList& list);
    /// Starts loading what `visit` reads of a node that did not move.
    static inline void prefetchForVisit(const Node* node);

protected:
    // NOTE: the fields a frame reads for every node that did not move (visibility,
    // z-order, look, size, the children, the world transform's versions) come last, so
    // they sit together and right before a derived class's own drawing state (a sprite's
    // quad); what only a change reads comes first.
    std::string m_name;
    Vec2 m_position;
    Vec2 m_anchor;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchorForPosition = false;
    int m_tag = kNoTag;
    mutable AffineTransform m_transform;
    // The world transform of the last visit: kept while the node does not move and its
    // parent's world transform keeps its version.
    AffineTransform m_world;

private:
    bool m_running = false;
    uint64_t m_arrival = 0;  // order of arrival among the parent's children
    uint64_t m_nextArrival = 0;

protected:
    mutable bool m_transformDirty = true;
    bool m_worldDirty = true;  // the local transform changed since m_world was made
    bool m_childrenDirty = false;
    bool m_visible = true;
    int m_zOrder = 0;
    uint8_t m_opacity = 255;
    Color3B m_color;
    Size m_contentSize;
    std::vector<Node*> m_children;  // each retained
    Node* m_parent = nullptr;
    uint64_t m_worldVersion = 0;
    uint64_t m_parentWorldVersion = 0;
};

}  // namespace eng
