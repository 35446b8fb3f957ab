#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Turns a description's embedded image text (base64 of gzip- or zlib-compressed PNG or
/// TIFF bytes) back into the image file bytes.
class EmbeddedImage {
public:
    /// Largest inflated image accepted; a description claiming more is refused.
    static constexpr size_t kMaxImageBytes = 16u << 20;

    /// Decodes `text` into image file bytes. Whitespace in the text is skipped. Returns
    /// false with a short reason in `error` for bad base64, bad compressed data, or bytes
    /// that are not a PNG or TIFF image. Uncompressed image bytes are accepted as they are.
    static bool decode(std::string_view text, std::vector<uint8_t>& image, std::string& error);

    /// Standard base64 (padding optional, whitespace skipped); false on any other character.
    static bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes);
    /// Inflates gzip or zlib data, chosen by the magic bytes; false on anything else or
    /// on output beyond kMaxImageBytes.
    static bool inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace eng
