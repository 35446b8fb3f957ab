#pragma once
// The one list of the activities: the level screen's tiles and what each starts, the
// scenes the tours, the monkey, the tests and the benchmarks visit, the step of stored
// progress each earns and the scenes whose pictures a tile has decoded ahead. Adding an
// activity is its own files plus one row in Activities.cpp. The scripts and the content
// tools read the same rows from the file the build target "activity_table" prints
// (activities.tsv in the build folder).

#include <string>
#include <vector>

#include "base/Geometry.h"

namespace eng {
class Scene;
}

/// Activity numbers, as the level screen's tiles and selected_level know them.
inline constexpr int kDressUp = 1;
inline constexpr int kHiddenObjects = 2;
inline constexpr int kFeeding = 3;
inline constexpr int kBath = 4;
inline constexpr int kSickBabyCare = 5;
inline constexpr int kSleep = 6;

/// One scene an activity may open with: its class name (the name ImagesBuiltBy, the state
/// hash and the logs use), its static scene constructor and, for a variant, what it is
/// called ("milk"; empty for an activity of one scene).
struct ActivityScene {
    const char* name;
    eng::Scene* (*make)();
    const char* variant = "";
};

/// One row of the activity table.
struct Activity {
    int number;              ///< 1 to 6: the tile's number and selected_level
    const char* title;       ///< what a person calls it ("bath")
    const char* tileImage;   ///< the level screen's tile
    eng::Vec2 cell;          ///< the tile's final design point in the level screen's grid
    /// The scenes it may open with: one, or the feeding's three variants in the order of
    /// the draw (variant i sets p3_select[i + 1]).
    std::vector<ActivityScene> scenes;
    /// The stored progress that finishing it raises by one (-1: it stores none).
    int progressFrom;
};

/// Every activity, in the order of its number.
const std::vector<Activity>& Activities();

/// The row of activity `number`; nullptr for a number no activity has.
const Activity* FindActivity(int number);

/// Builds variant `variant` of `activity` the way the level screen starts it: an activity
/// of several scenes first clears p3_select[1..] and marks the one it opens.
eng::Scene* MakeActivityScene(const Activity& activity, size_t variant);

/// Builds the scene a tap on the tile of `activity` opens: the only scene, or a variant
/// drawn by a uniform random number modulo the number of variants.
eng::Scene* StartActivityScene(const Activity& activity);

/// The scene class names a tile of `activity` may lead to.
std::vector<std::string> ActivitySceneNames(const Activity& activity);

/// The table as tab-separated text, a header line and one line per scene of each activity:
/// number, title, tile image, cell x and y, scene, variant, progress step (what
/// activities.tsv holds).
std::string ActivityTableText();
