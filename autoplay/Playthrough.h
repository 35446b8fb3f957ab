#pragma once
// The playthrough bot: from the splash through the main screen and the level screen into
// each activity that exists, played to its end by touches alone, and back.

#include <string>

#include "Driver.h"

namespace autoplay {

/// What a run achieved; `failure` says where it got stuck.
struct PlayResult {
    bool ok = true;
    std::string failure;
    int activitiesPlayed = 0;
    /// Feeding variants played to their wipe (all three when the feeding counts as played).
    int feedingVariantsPlayed = 0;
};

/// From the splash (or the main screen) to a level screen ready for taps.
bool reachLevelScreen(Driver& driver, std::string& failure);
/// Taps activity tile `level` (1 to 6) on a ready level screen and waits for its scene.
bool startActivity(Driver& driver, int level, std::string& failure);
/// Unfolds the in-scene panel (if it is not already) and taps its menu button; waits for the level screen.
bool leaveThroughPanelMenu(Driver& driver, std::string& failure);
/// How the bot played one activity.
struct ActivityRun {
    std::string failure;           ///< empty when it played to the end
    bool returnsByItself = false;  ///< the activity leads back to the level screen on its own
    bool returned = false;         ///< ... and it did
    int feedingVariantsPlayed = 0; ///< the feeding: variants played to their wipe
};

/// Plays activity `number` of the activity table, its scene on show, to its end with the
/// bot's script for it (the feeding: all three variants one after another).
ActivityRun playActivity(Driver& driver, int number);

/// The whole game from launch: every activity the bot knows how to play, in order, each
/// played to its end and left the way a child leaves it (the panel's menu button, or the
/// activity's own return).
PlayResult playEverything(Driver& driver);

}  // namespace autoplay
