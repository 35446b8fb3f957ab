#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Color.h"
#include "base/Ref.h"
#include "render/Texture2D.h"
#include "skeleton/Animation.h"

namespace eng {


/// How a bone takes over its parent's transform.
enum class BoneInherit : uint8_t { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

/// A bone of the setup pose, in its parent's space (y up, degrees counter-clockwise).
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for the root
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

enum class SlotBlend : uint8_t { Normal, Additive, Multiply, Screen };

/// A slot of the setup pose; the slots' array order is the setup draw order (back first).
struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachment;  // setup attachment key; empty: nothing shown
    SlotBlend blend = SlotBlend::Normal;
};

/// A textured rectangle on a bone. Corners and texture coordinates are resolved at load
/// time against the atlas, so drawing is four matrix applications.
struct RegionAttachment {
    std::string name;  // the skin's key for it
    std::string path;  // atlas region
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    // Bone-space corners and UVs, bottom-left, bottom-right, top-right, top-left.
    float cornerX[4] = {}, cornerY[4] = {};
    float u[4] = {}, v[4] = {};
    int page = -1;  // index into SkeletonData::pages
};

/// Attachments by (slot, key). Lookups go to the active skin first, then to "default".
struct Skin {
    std::string name;
    std::unordered_map<std::string, int> byKey;  // "slotIndex/key" -> index into attachments
    std::vector<RegionAttachment> attachments;

    const RegionAttachment* find(int slot, const std::string& key) const;
    static std::string keyFor(int slot, const std::string& key) { return std::to_string(slot) + '/' + key; }
};

/// Everything read from a skeleton file and its atlas; shared by every node showing it.
struct SkeletonData {
    std::string name;  // the file name it came from
    std::string version;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // "default" first when present
    std::vector<Animation> animations;
    std::vector<RefPtr<Texture2D>> pages;  // one per atlas page; nullptr when its image is missing

    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const Skin* findSkin(const std::string& skinName) const;
    const Animation* findAnimation(const std::string& animationName) const;
};

}  // namespace eng
