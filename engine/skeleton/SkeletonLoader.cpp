#include "skeleton/SkeletonLoader.h"

#include "base/FileUtils.h"
#include "base/Log.h"
#include "render/TextureCache.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/TextureAtlas.h"

namespace eng {

std::shared_ptr<SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName, float scale,
                                           TextureCache& textures) {
    const FileUtils& files = FileUtils::instance();
    const std::optional<std::string> atlasText = files.readText(atlasName);
    if (!atlasText) {
        log("skeleton atlas not found: \"%s\"", atlasName.c_str());
        return nullptr;
    }
    std::string error;
    std::optional<TextureAtlas> atlas = TextureAtlas::parse(*atlasText, error);
    if (!atlas) {
        log("skeleton atlas \"%s\" is broken: %s", atlasName.c_str(), error.c_str());
        return nullptr;
    }
    const std::optional<std::string> jsonText = files.readText(jsonName);
    if (!jsonText) {
        log("skeleton not found: \"%s\"", jsonName.c_str());
        return nullptr;
    }

    std::vector<RefPtr<Texture2D>> pages;
    const std::string folder = FileUtils::directoryOf(atlasName);
    for (size_t i = 0; i < atlas->pages().size(); ++i) {
        const AtlasPage& page = atlas->pages()[i];
        Texture2D* texture = textures.addImage(folder + page.file);
        pages.emplace_back(texture);
        if (texture && (page.width == 0 || page.height == 0))
            atlas->setPageSize(static_cast<int>(i), texture->width(), texture->height());
    }
    if (!atlas->checkBounds({}, error)) {
        log("skeleton atlas \"%s\" is broken: %s", atlasName.c_str(), error.c_str());
        return nullptr;
    }

    SkeletonJson::Result result = SkeletonJson::read(*jsonText, *atlas, scale);
    if (!result.data) {
        // The fault may lie in either file (an atlas cut short lacks regions): name both.
        log("skeleton \"%s\" (atlas \"%s\") could not be loaded: %s", jsonName.c_str(), atlasName.c_str(),
            result.error.c_str());
        return nullptr;
    }
    if (!result.notes.empty()) log("skeleton \"%s\": %s", jsonName.c_str(), result.notes.c_str());
    result.data->name = jsonName;
    result.data->pages = std::move(pages);
    return result.data;
}

}  // namespace eng
