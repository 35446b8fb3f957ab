/*
 * Stands in for a drawing back-end without a device: an image becomes a size with an empty backend
 * object, and a frame becomes two counts. decodeImage and decodePixels both take the size from
 * readPngSize, so the direct path and the split path, which textureFromPixels finishes, accept the
 * same bytes and give the same result. Pixel data is neither decoded nor checked.
 */
#include "render/NullRenderer.h"

#include <zlib.h>

#include "render/DrawList.h"
#include "render/Texture2D.h"

namespace eng {
namespace {

// Holds nothing; a non-null backend is what marks an image as made, since a failure returns a
// DecodedTexture without one.
class NullTexture : public TextureBackend {};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // signature (8) + length (4) + "IHDR" (4) + 13 bytes of header + CRC (4)
    if (bytes.size() < 33) return false;
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return false;
    const uint8_t* chunk = bytes.data() + 8;
    if (bigEndian32(chunk) != 13 || chunk[4] != 'I' || chunk[5] != 'H' || chunk[6] != 'D' || chunk[7] != 'R')
        return false;
    // The CRC covers the 4 type bytes and 13 header bytes, hence 17, and is stored after them at 4
    // + 17 = 21.
    const uLong crc = crc32(0L, chunk + 4, 17);
    if (crc != bigEndian32(chunk + 21)) return false;
    const uint32_t w = bigEndian32(chunk + 8);
    const uint32_t h = bigEndian32(chunk + 12);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    // The image data must follow; a file cut right after its header is corrupt.
    if (bytes.size() < 33 + 12) return false;
    // Written only once all checks have passed, so the caller's values are untouched on failure.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

DecodedTexture NullRenderer::decodeImage(const std::vector<uint8_t>& fileBytes) {
    DecodedTexture out;
    int w = 0, h = 0;
    if (!readPngSize(fileBytes, w, h)) return out;
    out.backend = std::make_unique<NullTexture>();
    out.width = w;
    out.height = h;
    return out;
}

std::unique_ptr<DecodedPixels> NullRenderer::decodePixels(const std::vector<uint8_t>& fileBytes) {
    int w = 0, h = 0;
    if (!readPngSize(fileBytes, w, h)) return nullptr;
    auto pixels = std::make_unique<DecodedPixels>();  // a size and no pixels: nothing is drawn
    pixels->width = w;
    pixels->height = h;
    return pixels;
}

DecodedTexture NullRenderer::textureFromPixels(std::unique_ptr<DecodedPixels> pixels) {
    DecodedTexture out;
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return out;
    out.backend = std::make_unique<NullTexture>();
    out.width = pixels->width;
    out.height = pixels->height;
    return out;
}

DecodedTexture NullRenderer::createTexture(const uint8_t* rgba, int width, int height) {
    DecodedTexture out;
    if (!rgba || width <= 0 || height <= 0) return out;
    out.backend = std::make_unique<NullTexture>();
    out.width = width;
    out.height = height;
    return out;
}

void NullRenderer::render(const DrawList& list, const Size& designSize, Color4B clearColor) {
    (void)designSize;
    (void)clearColor;
    // Each frame replaces these two counts, while m_frames keeps adding up.
    m_lastQuads = list.quadCount();
    m_lastCommands = list.commands().size();
    ++m_frames;
}

}  // namespace eng
