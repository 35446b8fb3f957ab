// The GLES 2 back-end's PNG reader: every image of the game's content reads as SDL_image
// reads it, and broken files are refused with a reason instead of being half-read.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "render/gles2/PngCodec.h"

namespace {

// Holds the PNG decoder to three kinds of evidence: agreement with SDL_image over a folder of
// images, a round trip through the encoder, and files built or damaged byte by byte. The damaging
// tests write straight into a valid file at fixed offsets and then repair the chunk's CRC, so that
// decoding gets as far as the fault under test instead of stopping at the checksum. A refusal
// counts only if its reason contains the expected words and no pixels are left behind.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stores v big-endian, the byte order of PNG's integers: 16384 becomes 0, 0, 64, 0. It overwrites
// four bytes and never grows the vector, so at + 4 must not exceed its size.
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

/// Recomputes the CRC of the chunk starting at `at` (its length field).
void fixCrc(std::vector<uint8_t>& png, size_t at) {
    const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) |
                            uint32_t{png[at + 3]};
    // The CRC covers the type and the data but not the length field. For the header chunk at 8,
    // whose length is 13, it runs over bytes 12 to 28 and is stored at 29.
    put32(png, at + 8 + length, static_cast<uint32_t>(crc32(0, png.data() + at + 4, length + 4)));
}

TEST(PngCodec, EveryContentImageReadsAsSdlImageReadsIt) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BABY_SOURCE_DIR) / "Resources")) {
        if (entry.path().extension() != ".png") continue;
        const std::vector<uint8_t> bytes = readFile(entry.path());
        eng::RgbaImage ours;
        std::string error;
        ASSERT_TRUE(eng::decodePng(bytes, ours, error)) << entry.path() << ": " << error;

        SDL_Surface* loaded = IMG_Load(entry.path().c_str());
        ASSERT_NE(loaded, nullptr) << entry.path();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(ours.width, rgba->w) << entry.path();
        ASSERT_EQ(ours.height, rgba->h) << entry.path();
        // Rows are compared one at a time because an SDL surface may pad its rows (pitch), while
        // the decoded image is tightly packed.
        for (int y = 0; y < rgba->h; ++y) {
            const auto* theirs = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            const uint8_t* mine = ours.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(ours.width) * 4;
            ASSERT_EQ(0, std::memcmp(theirs, mine, static_cast<size_t>(ours.width) * 4))
                << entry.path() << " differs in row " << y;
        }
        SDL_FreeSurface(rgba);
        ++checked;
    }
    // Guards against a pass with nothing compared, as in a folder without PNGs.
    EXPECT_GT(checked, 100);
}

TEST(PngCodec, WrittenImagesReadBackUnchanged) {
    const int w = 37, h = 11;
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
    // The i / 13 term keeps the bytes from simply repeating every 256, so shifted or swapped rows
    // would show. Values wrap: i = 40 gives 283, stored as 27.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    const std::vector<uint8_t> png = eng::encodePng(pixels.data(), w, h);
    eng::RgbaImage back;
    std::string error;
    ASSERT_TRUE(eng::decodePng(png, back, error)) << error;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.pixels, pixels);
    EXPECT_TRUE(eng::encodePng(pixels.data(), 0, h).empty());
}

TEST(PngCodec, PaletteIndicesPastThePaletteAreTransparentBlack) {
    // A 2 x 1 palette image of one colour whose second pixel names entry 5.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Appends one chunk. The 12 extra bytes are length, type and CRC, four each; fixCrc comes last
    // because it reads the length and sums the type and data.
    auto chunk = [&png](const char* type, std::vector<uint8_t> data) {
        const size_t at = png.size();
        png.resize(at + 12 + data.size());
        put32(png, at, static_cast<uint32_t>(data.size()));
        std::memcpy(&png[at + 4], type, 4);
        if (!data.empty()) std::memcpy(&png[at + 8], data.data(), data.size());
        fixCrc(png, at);
    };
    chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 3, 0, 0, 0});
    chunk("PLTE", {10, 20, 30});
    // One row: filter type 0, then the palette indices 0 and 5. Only index 0 exists, so the second
    // pixel must come out as four zeros.
    const uint8_t raw[] = {0, 0, 5};
    std::vector<uint8_t> packed(64);
    uLongf size = packed.size();
    ASSERT_EQ(compress(packed.data(), &size, raw, sizeof raw), Z_OK);
    packed.resize(size);
    chunk("IDAT", packed);
    chunk("IEND", {});
    eng::RgbaImage image;
    std::string error;
    ASSERT_TRUE(eng::decodePng(png, image, error)) << error;
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{10, 20, 30, 255, 0, 0, 0, 0}));
}

TEST(PngCodec, BrokenFilesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = eng::encodePng(std::vector<uint8_t>(8 * 8 * 4, 200).data(), 8, 8);
    ASSERT_FALSE(good.empty());
    // The header chunk is 4 + 4 + 13 + 4 bytes, so the image data chunk is expected at 33.
    const size_t idat = 8 + 25;  // signature, then the 25 bytes of the header chunk
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* reason;
    };
    // Offsets in the header: width at 16, height at 20, colour type at 25, interlace flag at 28.
    // The "header CRC wrong" case flips a bit of the width and leaves the CRC stale on purpose.
    // The height cases claim 9 or 7 rows over data for 8, and dropping the last 12 bytes removes
    // exactly the empty end chunk.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a PNG"},
        {"wrong signature", [](auto& b) { b[1] = 'Q'; }, "not a PNG"},
        {"cut inside the header", [](auto& b) { b.resize(18); }, "ends inside a chunk"},
        {"cut inside the header data", [](auto& b) { b.resize(24); }, "runs past the end"},
        {"cut inside the data", [](auto& b) { b.resize(idat + 20); }, "runs past the end"},
        {"header CRC wrong", [](auto& b) { b[8 + 8 + 3] ^= 1; }, "CRC"},
        {"zero width", [](auto& b) { put32(b, 16, 0); fixCrc(b, 8); }, "size out of range"},
        {"huge", [](auto& b) { put32(b, 16, 16384); put32(b, 20, 16384); fixCrc(b, 8); }, "size out of range"},
        {"interlaced", [](auto& b) { b[28] = 1; fixCrc(b, 8); }, "interlaced"},
        {"bad colour type", [](auto& b) { b[25] = 5; fixCrc(b, 8); }, "unsupported"},
        {"taller than its data", [](auto& b) { put32(b, 20, 9); fixCrc(b, 8); }, "shorter than the header"},
        {"shorter than its data", [](auto& b) { put32(b, 20, 7); fixCrc(b, 8); }, "more image data"},
        {"data not deflate", [](auto& b) { b[idat + 8] = 0xFF; fixCrc(b, idat); }, "truncated or corrupt"},
        {"no end chunk", [](auto& b) { b.resize(b.size() - 12); }, "ends inside a chunk"},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so the damage doesn't add up.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        eng::RgbaImage image;
        std::string error;
        EXPECT_FALSE(eng::decodePng(bytes, image, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

}  // namespace
