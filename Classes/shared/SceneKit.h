#pragma once
// What the scenes share in building themselves: a sprite placed from a row of the scene's
// layout table, a sprite added at a point of its parent's own space, the pulse that tells
// a child "touch me", and the baby placed in the scene.

#include <optional>

#include "base/Geometry.h"

class Character;

namespace eng {
class Action;
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace eng

/// How a row's sprite is scaled: stretched 1 (POSX, POSY), uniform 1, or left at 1.
enum class RowScale { Stretched, Uniform, Unscaled };

/// One sprite of a scene's layout: its image, its design point, its scale and z-order.
struct LayoutRow {
    const char* image;
    eng::Vec2 point;
    RowScale scale;
    int z;
};

/// Creates the row's sprite at its design point (times the layout factors), scaled as the
/// row says, and adds it to `parent` at the row's z-order.
eng::Sprite* PlaceRow(eng::Node* parent, const LayoutRow& row);

/// Creates a sprite of `image` at `point` of `parent`'s own space, as given (skeleton units
/// for a child of the baby's skeleton; already a design position otherwise), unscaled.
eng::Sprite* AddSpriteAt(eng::Node* parent, const char* image, eng::Vec2 point, int z);

/// For ever: a scale-to uniform `first` in `seconds`, then a scale-to uniform `second`.
eng::Action* PulseForever(float first, float second, float seconds = 0.5f);

/// The same beat `times` times (0.5 s each way), after `delay` seconds when positive: a
/// finite action, so it can end a sequence.
eng::FiniteTimeAction* PulseTimes(unsigned times, float first, float second, float delay = 0.0f);

/// Builds the baby as every scene does, places it at design point `at` with its skeleton
/// at uniform `skeletonScale` (when given; the main screen scales the whole baby instead)
/// and adds it to `parent` at z-order `z`.
Character* AddBaby(eng::Node* parent, eng::Vec2 at, int z, std::optional<float> skeletonScale);
