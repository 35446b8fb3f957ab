/*
 * Looks up loaded skeleton parts by name with linear scans that return the first match, or -1 or
 * nullptr when there is none. Returned pointers refer into the arrays, so they go stale once such
 * an array grows.
 */
#include "skeleton/SkeletonData.h"

namespace eng {

// The map stores an index, which stays valid when attachments reallocates.
const RegionAttachment* Skin::find(int slot, const std::string& key) const {
    auto it = byKey.find(keyFor(slot, key));
    return it == byKey.end() ? nullptr : &attachments[it->second];
}

int SkeletonData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& skinName) const {
    for (const Skin& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

}  // namespace eng
