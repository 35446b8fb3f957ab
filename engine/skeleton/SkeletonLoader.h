#pragma once

#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"

namespace eng {

class TextureCache;

/// Reads a skeleton and its atlas from content files and loads the atlas pages through the
/// texture cache (page names are relative to the atlas's folder). Any failure writes one
/// log line naming the file and the reason, and returns nullptr. A page image that cannot
/// be loaded (the cache logs it) leaves that page without a texture: the skeleton still
/// poses and hit-tests, it just draws nothing from that page.
std::shared_ptr<SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName, float scale,
                                           TextureCache& textures);

}  // namespace eng
