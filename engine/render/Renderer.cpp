#include "render/Renderer.h"

#include "render/Texture2D.h"

namespace eng {

// A back-end that does not split decoding never has `decodePixels` called.
std::unique_ptr<DecodedPixels> Renderer::decodePixels(const std::vector<uint8_t>& fileBytes) {
    (void)fileBytes;
    return nullptr;
}

DecodedTexture Renderer::textureFromPixels(std::unique_ptr<DecodedPixels> pixels) {
    (void)pixels;
    return {};
}

bool Renderer::uploadSome(DecodedPixels& pixels, size_t maxBytes) {
    (void)pixels;
    (void)maxBytes;
    return true;
}

}  // namespace eng
