#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Color.h"
#include "skeleton/Animation.h"
#include "skeleton/SkeletonPose.h"

namespace eng {

/// Animation tracks of one skeleton: on each track a current animation and a queue.
///
/// - `setAnimation` replaces the current entry and drops the queue.
/// - `addAnimation` queues behind the last entry. With a delay of 0 or less the entry
///   starts when the one before it reaches its end (for a looping one, the end of the loop
///   cycle that is playing when it is queued) plus the delay; with a positive delay, that
///   many seconds after the one before it started. On an empty track it starts at once.
/// - Time left over when an entry ends carries into the next, so queues do not drift.
/// - Later tracks are applied over earlier ones. With nothing on any track the skeleton
///   rests in its setup pose.
///
/// Mixing: whenever what a track plays changes, the whole pose fades from where it was to
/// the new one over the mix duration (bone transforms and slot colours; attachments and
/// draw order switch at once). Timing is not changed by the fade.
class AnimationState {
public:
    /// The fade used when the game sets none: short enough that a tap reads at once, long
    /// enough that a queue change does not jump.
    static constexpr float kDefaultMix = 0.15f;
    static constexpr int kMaxTracks = 16;

    struct Entry {
        const Animation* animation = nullptr;
        bool loop = false;
        float time = 0;     // seconds since it started (negative while a start delay runs)
        float startAt = 0;  // for queued entries: the previous entry's time at which this one starts
    };

    void setMixDuration(float seconds) { m_mix = seconds > 0 ? seconds : 0; }
    float mixDuration() const { return m_mix; }

    // Every change takes `now`, the pose as shown at this moment, to fade from.
    void setAnimation(int track, const Animation* animation, bool loop, const SkeletonPose& now);
    void addAnimation(int track, const Animation* animation, bool loop, float delay, const SkeletonPose& now);
    void clearTrack(int track, const SkeletonPose& now);
    void clearTracks(const SkeletonPose& now);

    /// True when stepping by `dt` starts a queued entry (the caller then brings `now` up to date first).
    bool startsEntryWithin(float dt) const;
    /// Advances every track by `dt` seconds.
    void update(float dt, const SkeletonPose& now);
    /// Sets `pose` to the setup pose, applies the tracks, then the fade. World transforms
    /// are left to the caller.
    void apply(SkeletonPose& pose) const;

    void cancelBoneFade() { m_boneFade = false; }
    void cancelSlotFade() { m_slotFade = false; }
    bool isFading() const { return m_boneFade || m_slotFade; }

    const Entry* current(int track) const;
    size_t queueLength(int track) const;
    std::vector<std::string> queuedNames(int track) const;
    size_t trackCount() const { return m_tracks.size(); }

private:
    struct Track {
        bool playing = false;
        Entry current;
        std::deque<Entry> queue;
    };
    struct BoneLocal {
        float x, y, rotation, scaleX, scaleY, shearX, shearY;
    };

    Track* track(int index);
    void beginFade(const SkeletonPose& now);
    static float animationTime(const Entry& e);

    std::vector<Track> m_tracks;
    float m_mix = kDefaultMix;
    std::vector<BoneLocal> m_fadeBones;
    std::vector<Color4F> m_fadeColors;
    float m_fadeElapsed = 0;
    bool m_boneFade = false;
    bool m_slotFade = false;
};

}  // namespace eng
