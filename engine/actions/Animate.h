#pragma once

#include <string>
#include <vector>

#include "actions/ActionInterval.h"

namespace eng {

/// A frame animation: shows named images on the target sprite one after another, each for
/// `delayPerFrame` seconds, and ends on the last frame. The sprite's content size follows
/// each image. With `restoreOriginalFrame` the sprite gets its former image back when the
/// animation ends or is stopped. On a node that is not a sprite it logs a line and does
/// nothing.
class Animate : public ActionInterval {
public:
    static Animate* create(const std::vector<std::string>& frames, float delayPerFrame,
                           bool restoreOriginalFrame = false);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animate* clone() const override { return create(m_frames, m_delay, m_restore); }

    const std::vector<std::string>& frames() const { return m_frames; }
    float delayPerFrame() const { return m_delay; }

private:
    Animate() = default;

    std::vector<std::string> m_frames;
    float m_delay = 0.0f;
    bool m_restore = false;
    class Sprite* m_sprite = nullptr;  // the target as a sprite, while running
    std::string m_original;
    int m_shown = -1;  // index of the frame on the sprite
};

}  // namespace eng
