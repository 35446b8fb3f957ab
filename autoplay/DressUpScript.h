#pragma once
// Dresses the dress-up baby the way a child does: wait for the intro, then for each
// category in turn tap its button in the left column, find the chosen item in the strip at
// the bottom and drag it up onto the baby, look whether the baby now wears it, and try once
// more when it did not go on. Everything goes through touches and what is on screen
// (sprites found by image name); nothing calls into the scene, so any driver can run it:
// the test harness, the playthrough bot, the desktop runner.
//
// From a fresh scene the first drag never takes (a strip entry only reacts once the scene
// has seen a gesture that ended higher or lower than it began), so the diaper goes on at
// the second try; every later garment goes on at the first.

#include <string>
#include <vector>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// The item number (0-9) to put on, per category: diaper, top, pants, socks, shoes.
struct DressUpOutfit {
    int item[5] = {0, 0, 0, 0, 0};
};

/// What a run did.
struct DressUpRun {
    /// Drags made per category (1 when it went on at once, 2 after a second try).
    int drags[5] = {};
    /// Categories put on, in order (the socks count though the shoes then cover them).
    int dressed = 0;
    /// Empty on success; otherwise what went wrong, for the test's message.
    std::string failure;
};

/// The image a strip entry shows (category 0-4, item 0-9), and the one the baby wears.
std::string DressUpToolImage(int category, int item);
std::string DressUpWornImage(int category, int item);
/// The category button's image (category 0-4).
const char* DressUpButtonImage(int category);

/// True when the baby visibly wears `item` of `category`.
bool DressUpIsWorn(const Driver& driver, int category, int item);

/// The item number that stands for a strip's "none" entry.
constexpr int kNoneEntry = -1;

/// Where a finger lands to take `item` of `category` (or its "none" entry) from the open
/// strip: the entry's centre, once it lies where the strip reacts (scrolling the strip
/// there when needed; a drag out of the strip also scrolls it a little). Returns false
/// when the entry cannot be found or brought there.
bool DressUpEntryPoint(Driver& driver, int category, int item, eng::Vec2& point);

/// Where the garments are dropped: the middle of the baby's body.
bool DressUpDropPoint(const Driver& driver, eng::Vec2& point);

/// The whole dress-up from a scene that has just started: all five categories on, in
/// order. `pause` is the wait after each drag (a step picture is taken there). The panel
/// unfolds by itself after the last garment; leaving is up to the caller.
DressUpRun DressUpBaby(Driver& driver, const DressUpOutfit& outfit = {}, float pause = 0.4f);

}  // namespace autoplay
