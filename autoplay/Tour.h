#pragma once
// The tour: from launch through every scene of the game, each played as far as the bot
// knows how, each feeding variant included, and back to the level screen after each. The
// content-fault and determinism tests record it once and replay its touches.

#include "Playthrough.h"

namespace autoplay {

/// The bath first (its tile is open on an empty store), then the feeding until all three
/// variants have been shown, then every other activity of the table in the order of its
/// tile (the dress-up, the hidden objects, the care and the sleep).
/// `activitiesPlayed` counts the scenes visited; `failure` names the first one the bot
/// could not play to its end (the tour still goes on to the next).
PlayResult playTour(Driver& driver);

}  // namespace autoplay
