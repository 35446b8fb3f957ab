// Skeleton JSON and atlas text come from content files: any bytes must load or fail with a
// reason, never crash. The JSON is read against the baby's real atlas; the atlas parser
// gets the same bytes as an atlas.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/Log.h"
#include "skeleton/SkeletonJson.h"
#include "skeleton/TextureAtlas.h"

namespace {

const eng::TextureAtlas& babyAtlas() {
    static const eng::TextureAtlas atlas = [] {
        std::ifstream in(std::string(BABY_SOURCE_DIR) + "/Resources/Baby.atlas", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        std::optional<eng::TextureAtlas> parsed = eng::TextureAtlas::parse(text, error);
        return parsed ? *parsed : eng::TextureAtlas();
    }();
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)eng::SkeletonJson::read(text, babyAtlas(), 1.0f);
    std::string error;
    (void)eng::TextureAtlas::parse(text, error);
    return 0;
}
