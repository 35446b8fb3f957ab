#pragma once
// A structural check of PNG file bytes, run before any image reaches a decoder. A PNG cut
// short inside a chunk (or damaged so its CRC is wrong) can make libpng, through
// SDL_image, loop for ever warning about the CRC; a file that passes this check ends every
// chunk inside the file, so the decoder never reads past the end.

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

/// The largest image accepted: 8192 pixels a side and 4096 x 4096 pixels in all (64 MiB
/// decoded; our largest image has 2048 x 1024).
inline constexpr uint32_t kPngMaxSide = 8192;
inline constexpr uint64_t kPngMaxPixels = 4096ull * 4096ull;

/// Why `bytes` are not a whole PNG file, or "" when they are one: the signature; an IHDR
/// chunk first, 13 bytes long, with a size within the limits above; every chunk's length
/// within the file and its CRC right; at least one IDAT chunk; and an IEND chunk. Bytes
/// after IEND are ignored, as decoders ignore them.
std::string pngDamage(const uint8_t* bytes, size_t size);

}  // namespace eng
