// Particle descriptions come from content files: any bytes must give a description or a
// reason, never a crash. The embedded-texture decoder gets the same bytes as its text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "particles/EmbeddedImage.h"
#include "particles/ParticleDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)eng::ParticleDescription::parse(text, "fuzz.plist", error);
    std::vector<uint8_t> image;
    (void)eng::EmbeddedImage::decode(text, image, error);
    return 0;
}
