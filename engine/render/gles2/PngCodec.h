#pragma once
// PNG reading and writing over zlib alone, for the GLES 2 back-end: the NDK has zlib but no
// image library, and the game's content is PNG throughout. Reads non-interlaced images of
// every colour type at 8 bits (palette and grey also at 1, 2 and 4 bits, 16 bits by their
// high byte) into straight-alpha RGBA; writes RGBA.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Straight-alpha RGBA pixels, row 0 at the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

/// Decodes a PNG file. False, with `error` saying why, for anything that is not a PNG this
/// reader understands (bad signature, broken chunk, CRC mismatch, truncated or oversized
/// data, an interlaced image); `out` is left empty then.
bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string& error);

/// Encodes RGBA pixels (row 0 at the top) as a PNG file's bytes; empty on bad arguments.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height);

/// Writes `encodePng` to a file; false when it cannot be written.
bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace eng
