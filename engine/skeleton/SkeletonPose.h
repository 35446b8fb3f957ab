#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "skeleton/SkeletonData.h"

namespace eng {

/// A bone as posed now: local values in its parent's space, and the world matrix in
/// skeleton space (world = [a b; c d] * local + (worldX, worldY)).
struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 toSkeleton(float lx, float ly) const { return {a * lx + b * ly + worldX, c * lx + d * ly + worldY}; }
    /// The direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotation() const;
};

struct Slot {
    Color4F color;
    const RegionAttachment* attachment = nullptr;
    std::string attachmentKey;  // key of the shown attachment ("" when empty)
};

/// One posable instance of shared skeleton data: bones, slots, draw order and the active
/// skin. Skeleton space has its origin at the skeleton origin, y up.
class SkeletonPose {
public:
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    /// Slot indices, back to front.
    std::vector<int>& drawOrder() { return m_drawOrder; }
    const std::vector<int>& drawOrder() const { return m_drawOrder; }

    void setToSetupPose();
    void setBonesToSetupPose();
    /// Setup colours and attachments, and the setup draw order.
    void setSlotsToSetupPose();
    /// Shows the attachment under `key` in `slot` (active skin, then default); an empty or
    /// unknown key empties the slot.
    void setAttachment(int slot, const std::string& key);
    /// Selects a skin by name; false (and no change) when the skeleton has none of that name.
    bool setSkin(const std::string& skinName);

    /// Recomputes every bone's world matrix from the local values, parents first.
    void updateWorldTransforms();

    /// The slot's attachment corners in skeleton space (bottom-left, bottom-right, top-right,
    /// top-left); false when the slot shows nothing.
    bool slotQuad(int slot, Vec2 out[4]) const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_drawOrder;
    const Skin* m_skin = nullptr;
};

}  // namespace eng
