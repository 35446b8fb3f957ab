#pragma once

#include <string>
#include <vector>

#include "skeleton/KeyFrames.h"

namespace eng {

class SkeletonPose;

/// A bone property animated by one timeline.
enum class BoneProperty : uint8_t { Rotate, Translate, TranslateX, TranslateY, Scale, ScaleX, ScaleY, Shear, ShearX, ShearY };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    KeyFrames keys;
};

/// Slot colour keys: Rgba has 4 channels (r, g, b, a), Rgb 3, Alpha 1; two-colour tints keep
/// only their light colour.
struct SlotColorTimeline {
    enum class Kind : uint8_t { Rgba, Rgb, Alpha };
    int slot = 0;
    Kind kind = Kind::Rgba;
    KeyFrames keys;
};

/// Stepped attachment swaps; an empty name with `hasName` false clears the slot.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;
    std::vector<bool> hasName;
};

/// Draw orders by time; an empty order restores the setup order.
struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;
};

/// A named animation: timelines over bones and slots, and its duration (the last key time).
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    DrawOrderTimeline drawOrder;

    /// Poses `pose` at `time` (seconds into the animation) on top of what it holds: keyed
    /// properties take the keyed values, relative to the setup pose, and everything else is
    /// left as it is. Before a timeline's first key its property is left alone.
    void apply(SkeletonPose& pose, float time) const;

    /// Recomputes `duration` from the timelines.
    void computeDuration();
};

}  // namespace eng
