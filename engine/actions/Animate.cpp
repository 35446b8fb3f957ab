/*
 * Plays a list of named images on a sprite by mapping progress to a frame index. Starting it
 * records the sprite and its current image, update swaps the texture when the index changes, and
 * stop puts the recorded image back if asked to.
 */
#include "actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Sprite.h"

namespace eng {

Animate* Animate::create(const std::vector<std::string>& frames, float delayPerFrame, bool restoreOriginalFrame) {
    auto* action = new Animate();
    action->m_frames = frames;
    action->m_delay = delayPerFrame > 0.0f ? delayPerFrame : 0.0f;
    action->m_restore = restoreOriginalFrame;
    // Four frames of 0.25 s last 1 s. With a zero delay the duration is 0, so the first step goes
    // straight to the last frame.
    action->setDuration(static_cast<double>(action->m_delay) * static_cast<double>(frames.size()));
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // No index equals -1, so the first update after a start always sets a texture.
    m_shown = -1;
    if (!m_sprite && target) log("Animate: the target is not a sprite; nothing is animated");
    if (m_sprite) m_original = m_sprite->imageName();
}

void Animate::stop() {
    if (m_sprite && m_restore) m_sprite->setTexture(m_original);
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    if (!m_sprite || m_frames.empty()) return;
    const int count = static_cast<int>(m_frames.size());
    // Frame i shows for t in [i/count, (i+1)/count); t = 1 shows the last one.
    int index = t >= 1.0 ? count - 1 : static_cast<int>(std::floor(std::max(t, 0.0) * count));
    // Eased progress may leave 0..1.
    index = std::clamp(index, 0, count - 1);
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setTexture(m_frames[static_cast<size_t>(index)]);
}

}  // namespace eng
