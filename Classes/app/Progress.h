#pragma once
// Stored progress: one integer under "Completlevel" in the host's store, moved one step by
// each finished activity (the step each earns is in the activity table) and read by the
// level screen, which holds one tile back while it has one value.

#include <optional>

/// The store key of the progress counter.
inline constexpr const char* kProgressKey = "Completlevel";

/// The stored progress; 0 when nothing is stored.
int StoredProgress();

/// The one rule: raises the stored progress from `from` to `from + 1` and flushes the
/// store; any other stored value stays (an activity played again, or out of order, moves
/// nothing). Returns true when it moved.
bool AdvanceProgress(int from);

/// Raises the progress by the step activity `number` earns (see the activity table);
/// returns true when it moved. An activity that earns none moves nothing.
bool EarnProgress(int number);

/// The opacity the level screen gives tile `number` for `progress`: 150 (dimmed, and taps
/// pass it by) for the bath while the feeding is the step to take, else 255 for progress 0
/// to 5; nothing for a value outside 0 to 5 (the tiles stay as created).
std::optional<unsigned char> TileOpacity(int number, int progress);
