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
///
/// The parsed skeleton is kept (without its pages) for the next load of the same file
/// texts: a scene that shows the same skeleton again reads the files and copies the
/// parsed data, instead of parsing it anew.
std::shared_ptr<SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName, float scale,
                                           TextureCache& textures);

/// Starts parsing a skeleton on a worker thread, so that the `loadSkeleton` of a scene
/// about to be built finds it parsed (it waits for a parse still going on). Does nothing
/// where there are no threads, for files that cannot be read, or for atlases whose page
/// sizes are only known from their images.
void prefetchSkeleton(const std::string& jsonName, const std::string& atlasName, float scale);

}  // namespace eng
