#pragma once
// The playthrough bot's view of the game: a finger, the back key, time, and the screen to
// look at. The end-to-end tests (through the test harness) and the desktop runner's
// --autoplay (through its frame loop) each provide the primitives; everything the bot
// does is built on them, so it plays the game only through touches, as a child would.

#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace eng {
class Node;
class Scene;
class Sprite;
}  // namespace eng

namespace autoplay {

class Driver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    virtual ~Driver();

    // --- primitives ---------------------------------------------------------------------
    virtual void touchDown(eng::Vec2 design, int finger = 0) = 0;
    virtual void touchMove(eng::Vec2 design, int finger = 0) = 0;
    virtual void touchUp(eng::Vec2 design, int finger = 0) = 0;
    virtual void backKey() = 0;
    /// Runs whole 1/60 s frames until `seconds` have passed (rounded to the nearest frame).
    virtual void advance(float seconds) = 0;
    /// The bot finished a step worth a picture (the runner writes a screenshot).
    virtual void stepDone(const std::string& name) { (void)name; }

    // --- built on them --------------------------------------------------------------------
    void frame() { advance(kFrame); }
    /// Down, one frame, up, one frame.
    void tap(eng::Vec2 design, int finger = 0);
    /// Down at `from`, a move every frame along a straight line for `seconds`, up at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, float seconds = 0.5f, int finger = 0);
    /// Runs frames until `condition` holds (true) or `timeout` seconds pass (false).
    bool waitUntil(const std::function<bool()>& condition, float timeout);

    // --- the screen -----------------------------------------------------------------------
    eng::Scene* runningScene() const;
    /// The layer of the running scene (its first child) as its class, or nullptr.
    template <class T>
    T* runningLayer() const {
        return dynamic_cast<T*>(firstLayer());
    }
    /// Sprites in the running scene showing `imageName`, in tree order.
    std::vector<eng::Sprite*> findSprites(const std::string& imageName) const;
    /// The first sprite showing `imageName` that is visible in the tree (else the first at all).
    eng::Sprite* findSprite(const std::string& imageName) const;
    /// A node's centre in design coordinates.
    static eng::Vec2 centreOf(const eng::Node* node);
    /// Visible with its ancestors, not fully transparent, and its centre on the screen.
    static bool isOnScreen(const eng::Node* node);

private:
    eng::Node* firstLayer() const;
};

}  // namespace autoplay
