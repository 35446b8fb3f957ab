#pragma once
// Boots scenes the way the host does, on the test back-ends, and drives them the way a
// child would: touches in design coordinates through the real dispatcher, the back key,
// and time in fixed 1/60 s frames. It records the log lines so tests can read them.

#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace eng {
class Layer;
class Node;
class Scene;
class Sprite;
class NullRenderer;
class RecordingAudio;
class UserDefault;
}  // namespace eng

namespace test {

class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// A fresh director on the null renderer, content from the repository's Resources,
    /// the random source seeded with `seed`, and log lines captured.
    explicit GameHarness(uint64_t seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Runs `scene` as the running scene (it starts on the next frame, which this runs).
    void runScene(eng::Scene* scene);

    // --- time ---------------------------------------------------------------------------
    /// Runs whole 1/60 s frames until `seconds` have passed (rounded to the nearest frame).
    void advance(float seconds);
    void frame() { advance(kFrame); }
    uint64_t frameCount() const;

    // --- input --------------------------------------------------------------------------
    void touchDown(eng::Vec2 design, int finger = 0);
    void touchMove(eng::Vec2 design, int finger = 0);
    void touchUp(eng::Vec2 design, int finger = 0);
    /// Down, one frame, up, one frame.
    void tap(eng::Vec2 design, int finger = 0);
    /// Down at `from`, moves every frame along a straight line for `seconds`, up at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, float seconds = 0.5f, int finger = 0);
    void backKey();

    // --- what the player sees -------------------------------------------------------------
    eng::Scene* runningScene() const;
    /// The layer of the running scene (its first child) as its class, or nullptr.
    template <class T>
    T* runningLayer() const {
        return dynamic_cast<T*>(firstLayer());
    }
    /// Sprites in the running scene showing `imageName`, in draw order.
    std::vector<eng::Sprite*> findSprites(const std::string& imageName) const;
    /// The first sprite showing `imageName` that is visible in the tree (else the first at all).
    eng::Sprite* findSprite(const std::string& imageName) const;
    /// A sprite's centre in design coordinates (world space).
    static eng::Vec2 centreOf(const eng::Node* node);
    /// True when the node and its ancestors are visible, its opacity is not 0 and its centre is on screen.
    static bool isOnScreen(const eng::Node* node);

    // --- what the game wrote --------------------------------------------------------------
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logged(const std::string& text) const;
    size_t countLogged(const std::string& text) const;
    void clearLog() { m_log.clear(); }
    eng::NullRenderer& renderer() const;
    /// Every sound call the game made, with its frame.
    eng::RecordingAudio& audio() const { return *m_audio; }
    /// The game's persistent store (in memory, empty at the start of each test).
    eng::UserDefault& store() const;

private:
    eng::Node* firstLayer() const;
    eng::Vec2 toView(eng::Vec2 design) const;

    std::vector<std::string> m_log;
    eng::RecordingAudio* m_audio = nullptr;  // owned by the audio engine
};

}  // namespace test
