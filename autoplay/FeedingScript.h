#pragma once
// Plays the feeding activity the way a child does: each variant's items are dragged to the
// bowl or the bottle as they come, the food is brought to the baby's mouth, the mouth is
// wiped, and then the next button leads on to the next variant, until the panel unfolds
// by itself as the sign that all three are done. Everything goes through touches and what
// is on screen (sprites found by image name); nothing calls into the scenes, so any driver
// can run it: the test harness, the playthrough bot, the desktop runner.

#include <string>
#include <vector>

#include "Driver.h"

namespace autoplay {

/// Plays a freshly started milk bottle from its start through the wipe, until the
/// hand-over has run (the next button shown or the panel unfolded). False with `failure`
/// set when a step did not take.
bool PlayMilkVariant(Driver& driver, std::string& failure);
/// The same for a freshly started cereal bowl.
bool PlayCerealVariant(Driver& driver, std::string& failure);

/// The next button of a finished variant is shown, scaled up.
bool FeedingNextButtonShown(const Driver& driver);
/// The in-scene panel has unfolded (its menu button is drawn at full height).
bool FeedingPanelUnfolded(const Driver& driver);

/// What a run of the feeding activity did.
struct FeedingRun {
    /// Empty on success; otherwise what went wrong, for the test's message.
    std::string failure;
    /// Variants played to their wipe, in order ("milk", "cereal", "fruit").
    std::vector<std::string> variantsPlayed;
    /// True when the panel unfolded after the last variant (the activity is finished).
    bool completed = false;
};

/// While a feeding variant runs: plays it, taps the next button when it is shown and waits
/// for the next variant; stops when the panel unfolds as the completion signal.
FeedingRun PlayFeeding(Driver& driver);

}  // namespace autoplay
