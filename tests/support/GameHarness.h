#pragma once
// Boots scenes the way the host does, on the test back-ends, and drives them the way a
// child would: touches in design coordinates through the real dispatcher, the back key,
// and time in fixed 1/60 s frames. It records the log lines so tests can read them.

#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "Driver.h"
#include "base/Geometry.h"
#include "platform/Application.h"
#include "platform/HostBridge.h"

namespace eng {
class Layer;
class Node;
class Scene;
class Sprite;
class NullRenderer;
class RecordingAudio;
class RecordingHost;
class RecordingMessageBox;
class UserDefault;
}  // namespace eng

namespace test {

class GameHarness : public autoplay::Driver {
public:

    /// A fresh director on the null renderer, content from the repository's Resources,
    /// the random source seeded with `seed`, and log lines captured.
    explicit GameHarness(uint64_t seed = 1);
    /// The same, with the device reporting `languageCode`.
    GameHarness(uint64_t seed, const std::string& languageCode);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Runs `scene` as the running scene (it starts on the next frame, which this runs).
    void runScene(eng::Scene* scene);
#ifdef BABY_HAVE_GAME
    /// Starts the game the way the host does (the launch callback, then the first frame).
    void launchGame();
    /// The host app sends the game to the background / brings it back.
    void enterBackground();
    void enterForeground();
#endif

    // --- time and touches (the rest: autoplay::Driver) ---------------------------------
    void advance(float seconds) override;
    uint64_t frameCount() const;
    void touchDown(eng::Vec2 design, int finger = 0) override;
    void touchMove(eng::Vec2 design, int finger = 0) override;
    void touchUp(eng::Vec2 design, int finger = 0) override;
    void backKey() override;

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
    /// The host app: every method the real host offers, and the calls the game made.
    eng::RecordingHost& host() const { return *m_host; }
    eng::RecordingMessageBox& messageBoxes() const { return *m_messageBoxes; }
    /// The methods the real host app offers (class path, name, signature).
    static std::vector<struct eng::HostMethod> realHostMethods();

private:
    eng::Vec2 toView(eng::Vec2 design) const;

    std::vector<std::string> m_log;
    eng::RecordingAudio* m_audio = nullptr;  // owned by the audio engine
    eng::RecordingHost* m_host = nullptr;    // owned by the JNI helper
    eng::RecordingMessageBox* m_messageBoxes = nullptr;
    std::unique_ptr<eng::Application> m_app;
};

}  // namespace test
