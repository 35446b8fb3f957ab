// Image files come from the content folder: any bytes must be refused by the check or
// decode, never crash and never hang the decoder (libFuzzer's -timeout catches a hang).
// Both decoders are tried: SDL_image's (the desktop) and our own zlib-only reader (the
// GLES 2 back-end, where it is built); a refusal always says why and leaves no pixels.
// Mutations rarely keep a CRC right, so each input is also tried with its CRCs repaired:
// that copy passes the check far more often and goes on to the real PNG decoder.
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/PngCheck.h"
#ifdef BABY_FUZZ_GLES2_PNG
#include "render/gles2/PngCodec.h"
#endif

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

/// Rewrites the CRC of every chunk that lies wholly in the file.
void repairCrcs(std::vector<uint8_t>& png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian32(&png[at]);
        if (length > png.size() - at - 12) return;
        const uint32_t crc = static_cast<uint32_t>(crc32(0L, &png[at + 4], length + 4));
        uint8_t* out = &png[at + 8 + length];
        out[0] = static_cast<uint8_t>(crc >> 24);
        out[1] = static_cast<uint8_t>(crc >> 16);
        out[2] = static_cast<uint8_t>(crc >> 8);
        out[3] = static_cast<uint8_t>(crc);
        at += size_t{length} + 12;
    }
}

#ifdef BABY_FUZZ_GLES2_PNG
void tryOwnDecoder(const std::vector<uint8_t>& bytes) {
    eng::RgbaImage image;
    std::string error;
    if (eng::decodePng(bytes, image, error)) {
        // A decoded image holds exactly its pixels.
        if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) std::abort();
    } else if (error.empty() || !image.pixels.empty()) {
        std::abort();
    }
}
#else
void tryOwnDecoder(const std::vector<uint8_t>&) {}
#endif

void tryImage(const std::vector<uint8_t>& bytes) {
    tryOwnDecoder(bytes);
    const std::string damage = eng::pngDamage(bytes.data(), bytes.size());
    int w = 0, h = 0;
    const bool sized = eng::readPngSize(bytes, w, h);
    if (!damage.empty()) return;
    if (!sized) std::abort();  // a file that passes the check has a readable size
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        if (SDL_Surface* surface = IMG_LoadPNG_RW(rw)) {
            if (surface->w != w || surface->h != h) std::abort();
            SDL_FreeSurface(surface);
        }
        SDL_RWclose(rw);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    tryImage(bytes);
    repairCrcs(bytes);
    tryImage(bytes);
    return 0;
}
