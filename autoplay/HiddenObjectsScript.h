#pragma once
// Plays the hidden-objects room the way a child does: look at the question panel, pick out
// the toys it shows, and tap each of them in the room. Everything goes through touches
// and what is on screen (sprites found by image name); nothing calls into the scene, so
// any driver can run it: the test harness, the playthrough bot, the desktop runner.

#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// What a run of the hidden-objects room did.
struct HiddenObjectsRun {
    /// The toy numbers the panel asked for, in slot order (left to right).
    std::vector<int> wanted;
    /// True when the level screen came back by itself after the last find.
    bool returnedToLevelScreen = false;
    /// Empty on success; otherwise what went wrong, for the test's message.
    std::string failure;
};

/// The toy numbers whose pictures the question panel shows now, left to right.
std::vector<int> WantedToysOnPanel(const Driver& driver);
/// Where a child would tap to pick toy `number` (1 to 30) in the room: its centre, when the
/// toy is on screen and has not shrunk away.
std::optional<eng::Vec2> ToyTapPoint(const Driver& driver, int number);

/// Taps every toy the panel shows, `pause` seconds apart (a step picture after each find),
/// then waits up to `returnWait` seconds for the level screen to come back by itself. The
/// hidden-objects room must be running.
HiddenObjectsRun PlayHiddenObjects(Driver& driver, float pause = 0.6f, float returnWait = 3.0f);

}  // namespace autoplay
