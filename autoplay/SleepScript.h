#pragma once
// Puts the sleep scene's baby to sleep the way a child does: wait for the crying to start,
// drag a soother from the strip into the baby's mouth, throw a toy up onto the bed, tap
// the bed sheet, rock the cradle sideways, tap both hanging toys and flick the light
// switch. Everything goes through touches and what is on screen (sprites found by image
// name); nothing calls into the scene, so any driver can run it: the test harness, the
// playthrough bot, the desktop runner.

#include <optional>
#include <string>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// What a run of the sleep did.
struct SleepRun {
    /// Tasks whose effect the bot saw on screen, in the order it did them.
    int tasksSeen = 0;
    /// The panel unfolded by itself after the last task (the activity's completion signal).
    bool completed = false;
    /// Empty on success; otherwise what went wrong, for the test's message.
    std::string failure;
};

/// Where a finger lands to pick strip item `tag` (1 to 10): the item's centre, once the row
/// has slid in and the item lies on the screen.
std::optional<eng::Vec2> SleepItemPoint(const Driver& driver, int tag);
/// True when a soother shows in the baby's mouth.
bool SleepSootherInMouth(const Driver& driver);
/// True when the room is dark.
bool SleepLightOff(const Driver& driver);

/// A soother from the strip item at `from` into the baby's mouth: along the strip, then up
/// to the mouth with the last move.
void SleepGiveSoother(Driver& driver, eng::Vec2 from);

/// A toy thrown up from the strip: from the item at `from` up to `to`, the finger still
/// rising as it lifts (a toy counts only then).
void SleepThrowToy(Driver& driver, eng::Vec2 from, eng::Vec2 to, float seconds = 0.5f);

/// The whole sleep from a scene that has just started: all seven tasks, `pause` seconds
/// apart (a step picture after each). The panel unfolds after the last; leaving is up to
/// the caller.
SleepRun PutBabyToSleep(Driver& driver, float pause = 0.5f);

}  // namespace autoplay
