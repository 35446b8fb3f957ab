#pragma once
// What the care activities (feeding, bath, sick-baby care, sleep) share: voices that silence
// the other effects first, the praise expression that alternates a clap and a happy face,
// the poke count whose every fourth poke makes the baby angry, the sadness timer that every
// touch restarts and items dragged from a resting point and put back there (the step of
// stored progress each finished activity earns is in Progress.h). Each scene keeps its own counters and
// areas (they differ per activity); these functions only hold the rules they share.

#include <functional>
#include <vector>

#include "base/Geometry.h"

class Character;

namespace eng {
class Node;
}

/// The looping effects a scene has started, so that its exit can stop them: a loop left
/// running would play on over the next scene.
class LoopingSounds {
public:
    void play(const char* file);
    /// Stops every loop started here (those already stopped with all effects stay stopped).
    void stopAll();

private:
    std::vector<unsigned> m_ids;
};

/// Stops all sound effects, then plays `file` (how every voice prompt and praise starts).
void Speak(const char* file);

/// Speaks one of `files` chosen by a uniform random number modulo `count`; returns its index.
int SpeakRandom(const char* const* files, int count);

/// Adds one poke to `counter`; on every multiple of 4 the baby runs `AngreeExpression` and
/// the function returns true (the scene then schedules whatever follows the anger).
bool PokeBaby(int& counter, Character* baby);

/// The praise expression: adds 1 to `reaction_count`; an odd value makes the baby happy,
/// an even one makes it clap.
void PraiseReaction(int& reaction_count, Character* baby);

/// Name of the sadness timer on the scene node.
inline constexpr const char* kLongTimeSad = "Long_time_sad";

/// Cancels a pending `Long_time_sad` on `owner` and schedules `onSad` once `seconds` ahead
/// (every touch began and touch moved of a care scene calls this).
void RestartSadness(eng::Node* owner, std::function<void()> onSad, float seconds = 15.0f);

/// Cancels a pending `Long_time_sad` on `owner`.
void CancelSadness(eng::Node* owner);

/// The node's box holds `point` and has an area: a button shrunk to scale 0 holds nothing,
/// not even its own corner, so a hidden button never fires.
bool HitShown(const eng::Node* node, eng::Vec2 point);

/// An item the child drags from a resting point and that goes back there when let go.
/// Opacity stays the scene's own state; this only remembers the hold and the way home.
struct DragItem {
    eng::Node* node = nullptr;
    eng::Vec2 home;       ///< design-space resting point (already multiplied by the layout factors)
    bool enabled = false; ///< the scene has made it takeable
    bool held = false;    ///< a finger holds it now

    /// Takes hold when enabled and `point` (layer space) lies in the node's box.
    bool grab(eng::Vec2 point);
    /// Moves the node to `point` while held.
    void follow(eng::Vec2 point) const;
    /// Lets go: the node goes back to its resting point at once.
    void release();
};
