/*
 * Keeps the clock of each track and blends the pose when what plays changes. Setting, queueing and
 * clearing edit the tracks; update() moves the clocks and promotes queued entries; apply() builds
 * a pose from those clocks without changing them. All tracks share one fade, a snapshot of local
 * bone values and slot colours taken by beginFade(), so a change on one track fades the whole
 * skeleton. Entries hold plain pointers to animations, which must outlive them.
 */
#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Grows the list on demand, which can move the tracks: the pointer holds only until the next
// growth. The const queries check the size instead and never create a track.
AnimationState::Track* AnimationState::track(int index) {
    if (index < 0 || index >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(index) >= m_tracks.size()) m_tracks.resize(index + 1);
    return &m_tracks[index];
}

const AnimationState::Entry* AnimationState::current(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size() || !m_tracks[index].playing) return nullptr;
    return &m_tracks[index].current;
}

size_t AnimationState::queueLength(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return 0;
    return m_tracks[index].queue.size();
}

std::vector<std::string> AnimationState::queuedNames(int index) const {
    std::vector<std::string> names;
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return names;
    for (const Entry& e : m_tracks[index].queue) names.push_back(e.animation->name);
    return names;
}

// Copying the shown pose, including any blend still in progress, lets a change in mid-fade go on
// without a jump. A mix of 0 switches at once.
void AnimationState::beginFade(const SkeletonPose& now) {
    if (m_mix <= 0) {
        m_boneFade = m_slotFade = false;
        return;
    }
    const auto& bones = now.bones();
    m_fadeBones.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        m_fadeBones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY};
    }
    const auto& slots = now.slots();
    m_fadeColors.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) m_fadeColors[i] = slots[i].color;
    m_fadeElapsed = 0;
    m_boneFade = m_slotFade = true;
}

void AnimationState::setAnimation(int index, const Animation* animation, bool loop, const SkeletonPose& now) {
    Track* t = track(index);
    if (!t || !animation) return;
    beginFade(now);
    t->playing = true;
    t->current = Entry{animation, loop, 0, 0};
    t->queue.clear();
}

void AnimationState::addAnimation(int index, const Animation* animation, bool loop, float delay, const SkeletonPose& now) {
    Track* t = track(index);
    if (!t || !animation) return;
    if (!t->playing) {
        beginFade(now);
        t->playing = true;
        // The delay is held as negative time: a delay of 0.5 starts the clock at -0.5, and apply()
        // skips the entry until it reaches 0.
        t->current = Entry{animation, loop, delay > 0 ? -delay : 0, 0};
        return;
    }
    Entry e{animation, loop, 0, 0};
    const bool afterCurrent = t->queue.empty();
    const Entry& prev = afterCurrent ? t->current : t->queue.back();
    const float duration = prev.animation->duration;
    if (delay > 0) {
        e.startAt = delay;
    } else {
        float end = duration;
        // Aims at the end of the cycle now playing: duration 2 and time 5 give (2 + 1) * 2 = 6,
        // and a delay of -0.5 makes startAt 5.5.
        if (afterCurrent && prev.loop && duration > 0 && prev.time > 0)
            end = (std::floor(prev.time / duration) + 1.0f) * duration;
        e.startAt = std::max(0.0f, end + delay);
    }
    t->queue.push_back(e);
    // Queued behind an animation that has already played out: it starts now.
    if (afterCurrent && t->current.time >= e.startAt && !(prev.loop && duration > 0)) {
        beginFade(now);
        t->current = t->queue.front();
        // The wait since the old animation ended is not carried over; the new one starts from its
        // first moment.
        t->current.time = 0;
        t->queue.pop_front();
    }
}

void AnimationState::clearTrack(int index, const SkeletonPose& now) {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return;
    Track& t = m_tracks[index];
    if (!t.playing && t.queue.empty()) return;
    beginFade(now);
    t.playing = false;
    t.current = Entry{};
    t.queue.clear();
}

void AnimationState::clearTracks(const SkeletonPose& now) {
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(static_cast<int>(i), now);
}

bool AnimationState::startsEntryWithin(float dt) const {
    for (const Track& t : m_tracks)
        if (t.playing && !t.queue.empty() && t.current.time + dt >= t.queue.front().startAt) return true;
    return false;
}

void AnimationState::update(float dt, const SkeletonPose& now) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (m_boneFade || m_slotFade) {
        m_fadeElapsed += dt;
        if (m_fadeElapsed >= m_mix) m_boneFade = m_slotFade = false;
    }
    bool started = false;
    for (Track& t : m_tracks) {
        if (!t.playing) continue;
        t.current.time += dt;
        // One step can pass through several entries: time 2.2 against startAt 2 leaves 0.2, and a
        // next entry with startAt 0.1 then starts with 0.1.
        while (!t.queue.empty() && t.current.time >= t.queue.front().startAt) {
            const float leftover = t.current.time - t.queue.front().startAt;
            t.current = t.queue.front();
            t.queue.pop_front();
            t.current.time = leftover;
            started = true;
        }
    }
    // Comes after the fade clock was advanced, so the new fade starts at 0 and not one step in.
    if (started) beginFade(now);
}

float AnimationState::animationTime(const Entry& e) {
    const float d = e.animation->duration;
    // Keeps fmod from dividing by 0. At time 5 and duration 2 a loop reads 1, while a single run
    // holds at 2.
    if (d <= 0) return 0;
    if (e.loop) return std::fmod(e.time, d);
    return e.time < d ? e.time : d;
}

namespace {
float lerp(float a, float b, float f) { return a + (b - a) * f; }
float lerpAngle(float a, float b, float f) {
    // Turns the short way round: from 350 to 10 the difference -340 becomes 20, so halfway is 360
    // and not 180.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return a + d * f;
}
}  // namespace

void AnimationState::apply(SkeletonPose& pose) const {
    // Starting from setup each time keeps a property that no track keys any longer from holding
    // its old value.
    pose.setToSetupPose();
    for (const Track& t : m_tracks)
        if (t.playing && t.current.time >= 0) t.current.animation->apply(pose, animationTime(t.current));
    if (!(m_boneFade || m_slotFade) || m_mix <= 0) return;
    const float f = m_fadeElapsed / m_mix;
    if (m_boneFade && m_fadeBones.size() == pose.bones().size()) {
        for (size_t i = 0; i < m_fadeBones.size(); ++i) {
            const BoneLocal& from = m_fadeBones[i];
            Bone& b = pose.bones()[i];
            b.x = lerp(from.x, b.x, f);
            b.y = lerp(from.y, b.y, f);
            b.rotation = lerpAngle(from.rotation, b.rotation, f);
            b.scaleX = lerp(from.scaleX, b.scaleX, f);
            b.scaleY = lerp(from.scaleY, b.scaleY, f);
            b.shearX = lerp(from.shearX, b.shearX, f);
            b.shearY = lerp(from.shearY, b.shearY, f);
        }
    }
    if (m_slotFade && m_fadeColors.size() == pose.slots().size()) {
        for (size_t i = 0; i < m_fadeColors.size(); ++i) {
            const Color4F& from = m_fadeColors[i];
            Color4F& c = pose.slots()[i].color;
            c = {lerp(from.r, c.r, f), lerp(from.g, c.g, f), lerp(from.b, c.b, f), lerp(from.a, c.a, f)};
        }
    }
}

}  // namespace eng
