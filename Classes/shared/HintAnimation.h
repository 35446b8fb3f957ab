#pragma once
// Shows the player what to do: a pointing hand that slides from a tool to its target or
// swings between two points, and a pulsing ring that marks a spot to tap. A scene adds one
// on top of its layout, left at the origin, and passes points in design units already
// scaled by the layout factors. Hand and ring are independent; each new hint of a kind
// replaces the one running.

#include "base/Geometry.h"
#include "scene/Layer.h"

namespace eng {
class Sprite;
}

class HintAnimation : public eng::Layer {
public:
    static HintAnimation* create();
    bool init() override;

    /// After `delay` s the hand slides from (fromX, fromY) to (toX, toY) in `moveSeconds`,
    /// vanishes, reappears at the start 0.2 s later and slides again, `repeatCount` times.
    /// The image is drawn 50 units right of the given points.
    void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY, int repeatCount,
                             int moveSeconds);
    /// After `delay` s the hand swings from (x1, y1) to (x2, y2) and back, `repeatCount` trips,
    /// each leg `moveSeconds` long.
    void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeatCount, int moveSeconds);
    /// Stops the hand and puts it away, fully transparent.
    void HideHint();
    /// After `delay` s the ring appears at `position` and pulses until hidden.
    void RoundHint(eng::Vec2 position, float delay);
    /// Stops the ring and puts it away, fully transparent.
    void HideRoundHint();
    /// The hand blinks in place at `position`, for ever.
    void BlinkHint(eng::Vec2 position);
    /// The same, starting after `delay` s (the hand is shrunk to nothing until then).
    void BlinkHint(eng::Vec2 position, float delay);

    eng::Sprite* hand_sprite = nullptr;  // "Indication_Hand.png", a child
    eng::Sprite* ring_sprite = nullptr;  // "Indication2.png", a child
    /// Every hint starts its sprite at this angle (degrees).
    int hint_rotation = 0;

protected:
    HintAnimation() = default;
    friend HintAnimation* eng::createInitialised<HintAnimation>();
};
