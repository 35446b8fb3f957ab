#pragma once
// A toddler let loose on the game: seeded random taps, drags, long holds, quick taps, two
// or three fingers down at once, back keys, trips to the background and host calls with
// junk text. The game under it is watched after every frame (see WatchedGame).

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/GameHarness.h"

namespace monkey {

/// Live object counts the scene graph keeps.
struct LiveCounts {
    int nodes = 0, actions = 0;
    size_t timers = 0, textures = 0;
    bool operator==(const LiveCounts&) const = default;
    std::string text() const;
    static LiveCounts now();
};

/// The game on the test back-ends with a store file on disk, checked after every frame:
/// "Completlevel" only ever moves up by one; the store file always reads back; and right
/// after each scene change the live counts equal the figures that scene had the first
/// time it was entered (anything more was left behind by an earlier scene).
class WatchedGame : public test::GameHarness {
public:
    WatchedGame(uint64_t seed, const std::string& storeFile);
    ~WatchedGame() override;

    void advance(float seconds) override;

    /// What went wrong, one line each with the frame and scene.
    const std::vector<std::string>& faults() const { return m_faults; }
    /// Scene classes entered, with how often.
    const std::map<std::string, int>& scenesEntered() const { return m_entered; }
    /// The running scene's first layer's class.
    std::string sceneName() const;
    uint64_t framesChecked() const { return m_frames; }
    /// The per-scene figures are taken again from the next entry on (after the test has
    /// set the scene up by hand).
    void forgetSceneFigures() { m_figures.clear(); }

private:
    void check();
    void fault(const std::string& what);

    std::string m_storeFile;
    int m_progress = 0;
    bool m_progressKnown = false;
    const void* m_scene = nullptr;
    std::map<std::string, LiveCounts> m_figures;
    std::map<std::string, int> m_entered;
    std::vector<std::string> m_faults;
    long long m_storeStamp = -1;
    uint64_t m_frames = 0;
};

/// The toddler. Each call to `play` sends `events` input events (a down, a move, an up, a
/// back key, a trip to the background, a host call), a frame or more apart.
class Monkey {
public:
    Monkey(WatchedGame& game, uint64_t seed) : m_game(game), m_random(seed) {}

    void play(uint64_t events);
    /// Lifts every finger still down.
    void liftAll();
    uint64_t events() const { return m_events; }

private:
    eng::Vec2 somewhere();
    void down(int finger, eng::Vec2 at);
    void move(int finger, eng::Vec2 at);
    void up(int finger);
    void frames(int n);
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    std::string junk();

    void tap();
    void quickTaps();
    void drag();
    void hold();
    void palm();
    void hostCall();

    WatchedGame& m_game;
    std::mt19937_64 m_random;
    std::map<int, eng::Vec2> m_down;
    uint64_t m_events = 0;
};

}  // namespace monkey
