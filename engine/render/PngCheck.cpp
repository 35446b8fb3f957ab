/*
 * Walks a PNG file chunk by chunk and returns the first fault as text, or an empty string once it
 * reaches IEND with image data seen. Small helpers read the lengths, check the type letters and
 * compute the CRCs for pngDamage. No pixel data is unpacked, so a file may pass here and still
 * fail to decode.
 */
#include "render/PngCheck.h"

#include <zlib.h>

#include <cstring>

namespace eng {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool isChunkType(const uint8_t* type) {
    for (int i = 0; i < 4; ++i) {
        const uint8_t c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

/// CRC-32 of the chunk's type and data, in pieces small enough for zlib's uInt.
uint32_t chunkCrc(const uint8_t* typeAndData, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt piece = static_cast<uInt>(size > (1u << 30) ? (1u << 30) : size);
        crc = crc32(crc, typeAndData, piece);
        typeAndData += piece;
        size -= piece;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace

std::string pngDamage(const uint8_t* bytes, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!bytes || size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return "not a PNG file";
    size_t at = 8;
    bool first = true, sawData = false;
    for (;;) {
        // The offset never passes size, so the subtraction cannot wrap; 12 bytes is the smallest
        // chunk: length, type and CRC without data.
        if (size - at < 12) return "cut short after " + std::to_string(at) + " bytes (no IEND chunk)";
        const uint32_t length = bigEndian32(bytes + at);
        const uint8_t* type = bytes + at + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (length > 0x7fffffffu || !isChunkType(type)) return "a broken chunk header at byte " + std::to_string(at);
        // Subtracting avoids a sum that could overflow: with 45 bytes and at = 33, 45 - 33 - 12
        // leaves 0, so only an empty chunk fits.
        if (length > size - at - 12)
            return "the " + name + " chunk at byte " + std::to_string(at) + " runs past the end of the file";
        if (chunkCrc(type, size_t{length} + 4) != bigEndian32(type + 4 + length))
            return "the " + name + " chunk at byte " + std::to_string(at) + " has a wrong CRC";
        if (first) {
            if (name != "IHDR" || length != 13) return "no IHDR chunk first";
            // Both limits count: 8192 x 8192 passes the side check, but its 67108864 pixels exceed
            // the 16777216 allowed.
            const uint32_t w = bigEndian32(type + 4), h = bigEndian32(type + 8);
            // A tiny file may claim a huge image; the decoder would allocate it all first.
            if (w == 0 || h == 0 || w > kPngMaxSide || h > kPngMaxSide || uint64_t{w} * h > kPngMaxPixels)
                return "a size of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
            first = false;
        } else if (name == "IHDR") {
            return "a second IHDR chunk";
        }
        if (name == "IDAT") sawData = true;
        // Steps past the data plus 12 bytes of framing, so the 13-byte IHDR at 8 leads to 33.
        at += size_t{length} + 12;
        if (name == "IEND") return sawData ? "" : "no image data (IDAT)";
    }
}

}  // namespace eng
