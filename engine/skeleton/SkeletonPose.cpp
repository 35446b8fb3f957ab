/*
 * Turns local bone values into skeleton-space matrices and decides which attachment each slot
 * shows. Bones and slots run parallel to the arrays in the shared data, so one index serves both.
 * Changing local values or restoring the setup pose leaves the matrices as they were, so
 * updateWorldTransforms must run before worldRotation or slotQuad reflects the change.
 */
#include "skeleton/SkeletonPose.h"

#include "base/Maths.h"

#include <cmath>

namespace eng {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

// (a, c) is where the bone's x axis lands in skeleton space, so a = 0, c = 1 gives 90.
float Bone::worldRotation() const { return eng::math::atan2(c, a) * kRadToDeg; }

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.resize(m_data->bones.size());
    m_slots.resize(m_data->slots.size());
    setToSetupPose();
    updateWorldTransforms();
}

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& bd = m_data->bones[i];
        Bone& b = m_bones[i];
        b.x = bd.x;
        b.y = bd.y;
        b.rotation = bd.rotation;
        b.scaleX = bd.scaleX;
        b.scaleY = bd.scaleY;
        b.shearX = bd.shearX;
        b.shearY = bd.shearY;
    }
}

void SkeletonPose::setSlotsToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_drawOrder[i] = static_cast<int>(i);
        m_slots[i].color = m_data->slots[i].color;
        setAttachment(static_cast<int>(i), m_data->slots[i].attachment);
    }
}

void SkeletonPose::setAttachment(int slot, const std::string& key) {
    Slot& s = m_slots[slot];
    // Needs a non-null attachment as well as an equal key, so setSkin can force a fresh lookup by
    // nulling the pointer first.
    if (s.attachment && s.attachmentKey == key) return;  // the common case: nothing changes
    s.attachment = nullptr;
    s.attachmentKey.clear();
    if (key.empty()) return;
    if (m_skin) s.attachment = m_skin->find(slot, key);
    // The fallback counts only when the first skin is the one named "default".
    if (!s.attachment && !m_data->skins.empty() && m_data->skins.front().name == "default")
        s.attachment = m_data->skins.front().find(slot, key);
    if (s.attachment) s.attachmentKey = key;
}

bool SkeletonPose::setSkin(const std::string& skinName) {
    const Skin* skin = m_data->findSkin(skinName);
    if (!skin) return false;
    m_skin = skin;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // A copy, because setAttachment clears the slot's own key before it looks up the one it
        // was given. A slot showing nothing tries its setup key.
        const std::string key = m_slots[i].attachmentKey.empty() ? m_data->slots[i].attachment : m_slots[i].attachmentKey;
        m_slots[i].attachment = nullptr;
        setAttachment(static_cast<int>(i), key);
    }
    return true;
}

void SkeletonPose::updateWorldTransforms() {
    // A single pass relies on each parent having a lower index than its children, since the
    // parent's matrix is read as already updated.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Bone& b = m_bones[i];
        const BoneData& bd = m_data->bones[i];
        const float rx = (b.rotation + b.shearX) * kDegToRad;
        const float ry = (b.rotation + 90.0f + b.shearY) * kDegToRad;
        // The columns are the scaled x and y axes: rotation 90 with scale (2, 1) and no shear
        // gives la = 0, lc = 2, lb = -1, ld = 0.
        const float la = eng::math::cos(rx) * b.scaleX, lb = eng::math::cos(ry) * b.scaleY;
        const float lc = eng::math::sin(rx) * b.scaleX, ld = eng::math::sin(ry) * b.scaleY;
        if (bd.parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const Bone& p = m_bones[bd.parent];
        // The position goes through the parent's full matrix in every mode; inherit changes only
        // the linear part below.
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        // The parent's linear part as this bone inherits it.
        float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
        switch (bd.inherit) {
        case BoneInherit::Normal:
            break;
        case BoneInherit::OnlyTranslation:
            pa = 1, pb = 0, pc = 0, pd = 1;
            break;
        case BoneInherit::NoRotationOrReflection: {
            // Keep the parent's axis lengths, drop its turn.
            pa = std::sqrt(p.a * p.a + p.c * p.c);
            pd = std::sqrt(p.b * p.b + p.d * p.d);
            pb = 0, pc = 0;
            break;
        }
        case BoneInherit::NoScale:
        case BoneInherit::NoScaleOrReflection: {
            // Keep the parent's turn, drop its axis lengths (and, for the second, a mirror).
            const float angle = eng::math::atan2(p.c, p.a);
            // A negative determinant means a mirrored parent. For p = [2 0; 0 -3] it is -6, so
            // NoScale gives pd = -1 and NoScaleOrReflection gives pd = 1.
            const float det = p.a * p.d - p.b * p.c;
            const float flip = (bd.inherit == BoneInherit::NoScale && det < 0) ? -1.0f : 1.0f;
            pa = eng::math::cos(angle), pc = eng::math::sin(angle);
            pb = -pc * flip, pd = pa * flip;
            break;
        }
        }
        b.a = pa * la + pb * lc;
        b.b = pa * lb + pb * ld;
        b.c = pc * la + pd * lc;
        b.d = pc * lb + pd * ld;
    }
}

// When this returns false, out is left untouched.
bool SkeletonPose::slotQuad(int slot, Vec2 out[4]) const {
    const RegionAttachment* att = m_slots[slot].attachment;
    if (!att) return false;
    const Bone& bone = m_bones[m_data->slots[slot].bone];
    for (int i = 0; i < 4; ++i) out[i] = bone.toSkeleton(att->cornerX[i], att->cornerY[i]);
    return true;
}

}  // namespace eng
