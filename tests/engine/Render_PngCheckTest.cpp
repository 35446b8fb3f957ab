// Damaged PNG files: every way of cutting one, and a wrong CRC, is found before decoding;
// through the texture cache such a file logs one line and draws nothing, and the real
// SDL decoder is never handed one (a cut file used to hang it for good).
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/PngCheck.h"
#include "render/TextureCache.h"
#include "render/sdl/SdlRenderer.h"
#include "support/TestImages.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t bigEndian32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

/// Where each chunk of a PNG starts, by type (the first of each type).
struct Chunk {
    std::string type;
    size_t at, length;
};
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> out;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = bigEndian32(&png[at]);
        out.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8), at, length});
        at += length + 12;
    }
    return out;
}
const Chunk& chunk(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const Chunk& c : chunks)
        if (c.type == type) return c;
    throw std::runtime_error("no " + type);
}

/// The ways of damaging one of our images (a palette image with a tRNS chunk), each with
/// the part of the reason it gives.
struct Damage {
    std::string name;
    Bytes bytes;
    const char* reason;
};
std::vector<Damage> damagesOf(const Bytes& png) {
    const auto chunks = chunksOf(png);
    const Chunk& trns = chunk(chunks, "tRNS");
    const Chunk& idat = chunk(chunks, "IDAT");
    const Chunk& iend = chunk(chunks, "IEND");
    const size_t trnsData = trns.at + 8, trnsCrc = trnsData + trns.length, next = trnsCrc + 4;
    auto cut = [&](size_t n) { return Bytes(png.begin(), png.begin() + static_cast<long>(n)); };
    std::vector<Damage> out = {
        {"empty", {}, "not a PNG"},
        {"inside the signature", cut(5), "not a PNG"},
        {"inside IHDR", cut(20), "runs past the end"},
        {"inside the tRNS header", cut(trns.at + 6), "cut short"},
        {"inside the tRNS data (the hang of 949 bytes)", cut(trnsData + trns.length / 2), "tRNS chunk"},
        {"inside the tRNS CRC", cut(trnsCrc + 2), "tRNS chunk"},
        {"right after the tRNS chunk", cut(next), "cut short"},
        {"four bytes into the next header", cut(next + 4), "cut short"},
        {"six bytes into the next header", cut(next + 6), "cut short"},
        {"inside IDAT", cut(idat.at + 8 + idat.length / 2), "IDAT chunk"},
        {"before IEND", cut(iend.at), "no IEND"},
        {"inside the IEND CRC", cut(iend.at + 10), "no IEND"},
    };
    Bytes flipped = png;
    flipped[trnsData + 3] ^= 0x40;
    out.push_back({"a flipped byte in tRNS", flipped, "wrong CRC"});
    Bytes bigLength = png;
    bigLength[trns.at] = 0x7f;  // a length far past the end
    out.push_back({"a tRNS length past the end", bigLength, "runs past the end"});
    Bytes noData = cut(idat.at);
    noData.insert(noData.end(), png.begin() + static_cast<long>(iend.at), png.end());
    out.push_back({"no IDAT", noData, "no image data"});
    // A small file that claims a huge image (the decoder would allocate it all first).
    Bytes huge = png;
    for (int i : {16, 20}) {  // width and height: 8192 x 8192
        huge[i] = 0;
        huge[i + 1] = 0;
        huge[i + 2] = 0x20;
        huge[i + 3] = 0;
    }
    const uint32_t crc = static_cast<uint32_t>(crc32(0L, &huge[12], 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    out.push_back({"a size of 8192 x 8192 claimed", huge, "a size of 8192 x 8192 pixels"});
    return out;
}

const std::string kImage = std::string(BABY_SOURCE_DIR) + "/Resources/Home_ipad_bg.png";

TEST(Render_PngCheck, EveryCutAndAWrongCrcIsFoundAndTheWholeFilePasses) {
    const Bytes png = readFile(kImage);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(eng::pngDamage(png.data(), png.size()), "");
    Bytes trailing = png;
    trailing.insert(trailing.end(), {'x', 'y'});
    EXPECT_EQ(eng::pngDamage(trailing.data(), trailing.size()), "") << "bytes after IEND are ignored";
    for (const Damage& d : damagesOf(png)) {
        const std::string why = eng::pngDamage(d.bytes.data(), d.bytes.size());
        EXPECT_NE(why.find(d.reason), std::string::npos) << d.name << ": \"" << why << "\"";
    }
    // Every length of cut from the tRNS chunk to well into the image data.
    const std::vector<Chunk> chunks = chunksOf(png);
    const Chunk& trns = chunk(chunks, "tRNS");
    for (size_t n = trns.at; n < trns.at + 300 + 12; ++n)
        EXPECT_NE(eng::pngDamage(png.data(), n), "") << n << " bytes";
}

TEST(Render_PngCheck, ADamagedFileLogsOneLineAndDrawsNothingLikeAMissingOne) {
    test::TestImages images;
    const Bytes png = readFile(kImage);
    const Bytes cut(png.begin(), png.begin() + 949);
    images.writeFile("cut.png", std::string(cut.begin(), cut.end()));
    images.writeFile("whole.png", std::string(png.begin(), png.end()));
    images.useAsContent();
    eng::NullRenderer renderer;
    eng::TextureCache cache(renderer);
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    EXPECT_EQ(cache.addImage("cut.png"), nullptr);
    EXPECT_EQ(cache.addEncoded("embedded", cut), nullptr);
    EXPECT_NE(cache.addImage("whole.png"), nullptr);
    eng::setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("image is damaged: \"cut.png\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("embedded image is damaged: \"embedded\""), std::string::npos) << lines[1];
}

TEST(RealSdl_PngCheck, TheSdlDecoderGetsNoDamagedFileAndAnswersAtOnce) {
    eng::SdlRendererOptions options;
    options.headless = true;
    options.width = options.height = 16;
    auto renderer = eng::SdlRenderer::create(options);
    ASSERT_TRUE(renderer);
    const Bytes png = readFile(kImage);
    // Before the check, the cuts from inside tRNS on never returned from here.
    for (const Damage& d : damagesOf(png)) {
        const eng::DecodedTexture none = renderer->decodeImage(d.bytes);
        EXPECT_FALSE(none.backend) << d.name;
    }
    const eng::DecodedTexture whole = renderer->decodeImage(png);
    ASSERT_TRUE(whole.backend);
    EXPECT_EQ(whole.width, 768);
    EXPECT_EQ(whole.height, 1024);
}

}  // namespace
