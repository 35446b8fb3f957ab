// PNG images come from content files: any bytes must decode or fail with a reason, never
// crash or read out of bounds. Mutated bytes would nearly always stop at a chunk's CRC, so
// the target first rewrites every CRC it can find, to reach the header, palette, inflate
// and filter code behind it.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/gles2/PngCodec.h"

namespace {

uint32_t big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void fixCrcs(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (png.size() >= at + 12) {
        const uint32_t length = big32(&png[at]);
        if (length > png.size() - at - 12) return;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    for (int pass = 0; pass < 2; ++pass) {
        eng::RgbaImage image;
        std::string error;
        if (eng::decodePng(bytes, image, error)) {
            // A decoded image holds exactly its pixels.
            if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) __builtin_trap();
        } else if (error.empty() || !image.pixels.empty()) {
            __builtin_trap();  // a refusal always says why and leaves nothing behind
        }
        fixCrcs(bytes);
    }
    return 0;
}
