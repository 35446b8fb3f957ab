#pragma once
// What the benchmarks of the game's own scenes share beyond bench/support/Stage.h: the
// game's services on stand-ins, the bath with its heaviest frame, and the benchmark name
// of each scene of the activity table.

#include <string>

struct Activity;
class P4_Bath_View;

namespace bench {

/// The game's services as a test boots them: recording sound (or SDL_mixer's, with
/// `realSound`), a store in memory, the recording host, and the global state reset.
void useGameStandIns(bool realSound = false);

/// The bath's heaviest frame: every soap and shampoo foam sprite painted and the shower on.
void turnShowerOn(P4_Bath_View* bath);

/// A benchmark name for scene `variant` of `activity`: "dress_up", "feeding_milk".
std::string sceneCaseName(const Activity& activity, size_t variant);

}  // namespace bench
