#pragma once
// Plays the fruit feeding scene the way a child does: take a fruit from the strip (scrolling
// it along when the fruit lies outside the part that reacts), drag it onto the plate, cut it
// in the pop-up with three strokes drawn down its guide lines, carry the four pieces to the
// baby's mouth one by one and wipe the mouth with the tissue. Everything goes through
// touches and what is on screen (sprites found by image name), so any driver can run it.

#include <string>

#include "Driver.h"
#include "base/Geometry.h"

namespace autoplay {

/// Fruit tags in strip order: 0 apple, 1 banana, 2 lemon, 3 orange, 4 pear, 5 pineapple.
constexpr int kFruitKinds = 6;

/// The strip image of fruit `fruit`, and the image of its `piece`-th feed piece (0 to 3).
std::string FruitStripImage(int fruit);
std::string FruitFeedImage(int fruit, int piece);

/// Where a finger lands to take `fruit` from the strip: its button's centre, once it lies
/// where the strip reacts (the strip is scrolled there first when needed).
bool FruitButtonPoint(Driver& driver, int fruit, eng::Vec2& point);

/// Drags `fruit` from the strip onto the plate; true when the cutting pop-up opened.
bool DropFruitOnPlate(Driver& driver, int fruit, std::string& failure);

/// The guide line shown in the pop-up now, as the stroke a finger draws down it (from a
/// little below its top to a little below its bottom). False when no line is shown.
bool CutStroke(const Driver& driver, eng::Vec2& from, eng::Vec2& to);

/// Draws the three cuts down the guide lines; true when the pieces lie on the plate.
bool CutFruit(Driver& driver, int fruit, std::string& failure);

/// Carries each piece on the plate to the baby's mouth; true after the fourth bite.
bool FeedPieces(Driver& driver, int fruit, std::string& failure);

/// Waits for the tissue and wipes the mouth with it; true when the hand-over rule has run
/// (the next button shows, or the panel unfolded).
bool WipeMouth(Driver& driver, std::string& failure);

/// The next button is shown (scaled up), and the panel's menu button is drawn unfolded.
bool NextButtonShown(const Driver& driver);
bool PanelUnfolded(const Driver& driver);

/// One whole round with `fruit`, from a scene whose strip is usable.
bool PlayFruit(Driver& driver, int fruit, std::string& failure);

/// The fruit scene from its start: the apple, cut, fed and wiped, until the hand-over rule
/// has run. Leaving (the next button or the panel) is up to the caller.
bool PlayFruitVariant(Driver& driver, std::string& failure);

}  // namespace autoplay
