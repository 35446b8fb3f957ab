/*
 * Turns an animation's timelines into bone and slot values at one moment. Bones come first, then
 * slot colours, attachments and draw order; within a list, a later timeline overwrites an earlier
 * one on the same property. Only local bone values are written, so world transforms must be
 * updated afterwards. The key lookups are binary searches and need key times in ascending order.
 */
#include "skeleton/Animation.h"

#include <algorithm>

#include "skeleton/SkeletonPose.h"

namespace eng {
namespace {

// Index of the last key at or before `time`, or -1 before the first.
int keyAt(const std::vector<float>& times, float time) {
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

// Each result is computed from the setup value, not from the bone's present one, so applying twice
// does not add up. Offsets are added, scales multiplied: setup scale 0.5 with a key of 2 gives 1.
void applyBone(const BoneTimeline& tl, const BoneData& setup, Bone& bone, float time) {
    float v[2];
    if (!tl.keys.evaluate(time, v)) return;
    switch (tl.property) {
    case BoneProperty::Rotate: bone.rotation = setup.rotation + v[0]; break;
    case BoneProperty::Translate: bone.x = setup.x + v[0]; bone.y = setup.y + v[1]; break;
    case BoneProperty::TranslateX: bone.x = setup.x + v[0]; break;
    case BoneProperty::TranslateY: bone.y = setup.y + v[0]; break;
    case BoneProperty::Scale: bone.scaleX = setup.scaleX * v[0]; bone.scaleY = setup.scaleY * v[1]; break;
    case BoneProperty::ScaleX: bone.scaleX = setup.scaleX * v[0]; break;
    case BoneProperty::ScaleY: bone.scaleY = setup.scaleY * v[0]; break;
    case BoneProperty::Shear: bone.shearX = setup.shearX + v[0]; bone.shearY = setup.shearY + v[1]; break;
    case BoneProperty::ShearX: bone.shearX = setup.shearX + v[0]; break;
    case BoneProperty::ShearY: bone.shearY = setup.shearY + v[0]; break;
    }
}

void applyColor(const SlotColorTimeline& tl, Slot& slot, float time) {
    float v[7];
    if (!tl.keys.evaluate(time, v)) return;
    // Bezier curves can overshoot their end values, so each channel is brought back into 0..1.
    auto clamp01 = [](float f) { return f < 0 ? 0.0f : f > 1 ? 1.0f : f; };
    switch (tl.kind) {
    case SlotColorTimeline::Kind::Rgba:
        slot.color = {clamp01(v[0]), clamp01(v[1]), clamp01(v[2]), clamp01(v[3])};
        break;
    case SlotColorTimeline::Kind::Rgb:
        slot.color.r = clamp01(v[0]);
        slot.color.g = clamp01(v[1]);
        slot.color.b = clamp01(v[2]);
        break;
    case SlotColorTimeline::Kind::Alpha:
        slot.color.a = clamp01(v[0]);
        break;
    }
}

}  // namespace

void Animation::apply(SkeletonPose& pose, float time) const {
    const SkeletonData& data = pose.data();
    for (const BoneTimeline& tl : boneTimelines) applyBone(tl, data.bones[tl.bone], pose.bones()[tl.bone], time);
    for (const SlotColorTimeline& tl : colorTimelines) applyColor(tl, pose.slots()[tl.slot], time);
    for (const AttachmentTimeline& tl : attachmentTimelines) {
        const int key = keyAt(tl.times, time);
        // No key has been reached yet (or there are none), so the slot keeps what it holds.
        if (key < 0) continue;
        pose.setAttachment(tl.slot, tl.hasName[key] ? tl.names[key] : std::string());
    }
    const int key = keyAt(drawOrder.times, time);
    if (key >= 0) {
        const std::vector<int>& order = drawOrder.orders[key];
        std::vector<int>& out = pose.drawOrder();
        if (order.empty()) {
            for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
        } else {
            out = order;
        }
    }
}

// Relies on each timeline's last key being its latest. AnimationState takes loop and queue ends
// from this value, so it has to be recomputed after keys change; without keys it is 0.
void Animation::computeDuration() {
    float d = 0;
    for (const auto& tl : boneTimelines) d = std::max(d, tl.keys.lastTime());
    for (const auto& tl : colorTimelines) d = std::max(d, tl.keys.lastTime());
    for (const auto& tl : attachmentTimelines)
        if (!tl.times.empty()) d = std::max(d, tl.times.back());
    if (!drawOrder.times.empty()) d = std::max(d, drawOrder.times.back());
    duration = d;
}

}  // namespace eng
