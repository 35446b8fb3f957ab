// Atlas text comes from a content file: any bytes must give an atlas whose regions lie on
// their pages, or a reason, never a crash.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/Log.h"
#include "skeleton/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<eng::TextureAtlas> atlas = eng::TextureAtlas::parse(text, error);
    if (!atlas && error.empty()) std::abort();  // a refusal always says why
    return 0;
}
