#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonPose.h"

namespace eng {

/// A skeleton on screen, played through animation tracks.
///
/// The node's own space is skeleton space: its origin is the skeleton origin, and children
/// added to it are placed in skeleton units (marks hung on the baby follow the node's
/// position and scale). The node has no content size. Bones are posed lazily: updates only
/// advance the tracks; the pose is computed when something draws or asks for it.
///
/// A missing or broken skeleton or atlas logs one line and leaves an empty node that draws
/// nothing and accepts every call. An unknown animation name logs one line and leaves the
/// track as it was.
class SkeletonAnimation : public Node {
public:
    /// Loads `jsonName` with `atlasName` (content names), every length multiplied by `scale`.
    /// Never returns nullptr for a missing file: the node is then empty.
    static SkeletonAnimation* create(const std::string& jsonName, const std::string& atlasName, float scale = 1.0f);
    ~SkeletonAnimation() override;

    /// False for the empty node left by a failed load.
    bool isLoaded() const { return m_data != nullptr; }
    const SkeletonData* skeletonData() const { return m_data.get(); }

    // --- tracks ---------------------------------------------------------------------
    /// Replaces what the track plays and its queue; false for an unknown name (track kept).
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Queues behind the track's last entry (see AnimationState for when it starts).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    /// Multiplies the time every track advances by (0 freezes; negative counts as 0).
    void setTimeScale(float scale);
    float getTimeScale() const { return m_timeScale; }
    /// The fade between animations, in seconds (AnimationState::kDefaultMix unless set).
    void setMix(float seconds) { m_state.setMixDuration(seconds); }
    float getMix() const { return m_state.mixDuration(); }

    /// The setup pose at once, with any fade between animations dropped. Tracks still apply
    /// on top of it at the next pose.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    bool setSkin(const std::string& skinName);
    /// Draws each bone as a thin flat bar over the skeleton.
    void setDebugBonesEnabled(bool enabled) { m_debugBones = enabled; }
    bool isDebugBonesEnabled() const { return m_debugBones; }

    // --- what is playing ------------------------------------------------------------
    /// The name of the track's current animation, "" when the track is empty.
    std::string getCurrentAnimationName(int track = 0) const;
    bool isCurrentLooping(int track = 0) const;
    /// Seconds the current entry has played (scaled time), 0 when the track is empty.
    float getTrackTime(int track = 0) const;
    size_t getQueueLength(int track = 0) const;
    /// Names of the queued entries, first to start first.
    std::vector<std::string> getQueuedAnimationNames(int track = 0) const;
    bool hasAnimation(const std::string& name) const;
    /// Length of an animation in seconds; negative when there is none of that name.
    float getAnimationDuration(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;

    // --- pose, in skeleton space ----------------------------------------------------
    /// The posed bone (world values are in skeleton space), or nullptr.
    const Bone* findBone(const std::string& name) const;
    std::optional<Vec2> getBonePosition(const std::string& name) const;
    /// Key of the attachment a slot shows now ("" when empty or unknown).
    std::string getAttachmentName(const std::string& slotName) const;
    /// Axis-aligned box around the slot's attachment; an empty rect when it shows nothing.
    Rect boundingBoxOfSlot(const std::string& slotName) const;
    /// True when the slot's attachment quad covers `point`.
    bool slotContainsPoint(const std::string& slotName, const Vec2& point) const;
    /// The front-most slot whose attachment covers `point`, "" when none does.
    std::string slotAtPoint(const Vec2& point) const;
    /// Box around everything drawn now.
    Rect getSkeletonBounds() const;
    /// The posed skeleton (nullptr for an empty node).
    const SkeletonPose* pose() const;

    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    SkeletonAnimation() = default;
    bool initWithFiles(const std::string& jsonName, const std::string& atlasName, float scale);

private:
    const Animation* lookup(int track, const std::string& name) const;
    void ensurePose() const;
    void drawBones(DrawList& list, const AffineTransform& toWorld) const;
    int slotIndex(const std::string& name) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::string m_jsonName;
    mutable std::unique_ptr<SkeletonPose> m_pose;
    AnimationState m_state;
    mutable bool m_poseDirty = true;
    float m_timeScale = 1.0f;
    bool m_debugBones = false;
};

}  // namespace eng
