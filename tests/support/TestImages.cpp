/*
 * Builds PNG files byte by byte, using zlib for compression and checksums, and keeps them in a
 * temporary folder that lives as long as its TestImages object. The constructor makes the folder
 * first, because the later file writes build their paths from m_dir. Pixel data passes through
 * writePng, which packs it and frames it with chunk and put32. The destructor removes the folder
 * and its contents.
 */
#include "support/TestImages.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "base/FileUtils.h"

namespace test {
namespace {

// Highest byte first, the order PNG requires: 16 becomes 00 00 00 10.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, but the CRC covers type and data, so those two are joined in
// body first.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

}  // namespace

bool writePng(const std::string& path, int width, int height, uint32_t rgba) {
    std::vector<uint8_t> raw;
    // A row takes 1 + 4 * width bytes, so an 8 x 4 image gives 4 * 33 = 132 bytes before packing.
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            raw.push_back(static_cast<uint8_t>(rgba >> 24));
            raw.push_back(static_cast<uint8_t>(rgba >> 16));
            raw.push_back(static_cast<uint8_t>(rgba >> 8));
            raw.push_back(static_cast<uint8_t>(rgba));
        }
    }
    // This is the worst-case size; compress then overwrites packedSize with the real one, and the
    // buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

TestImages::TestImages() {
    std::string pattern = (std::filesystem::temp_directory_path() / "baby-images-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    m_dir = buf.data();
    addPng("red.png", 8, 4, 0xff0000ffu);
    addPng("green.png", 16, 16, 0x00ff00ffu);
    addPng("blue.png", 32, 8, 0x0000ffffu);
}

TestImages::~TestImages() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void TestImages::addPng(const std::string& name, int width, int height, uint32_t rgba) const {
    writePng(path(name), width, height, rgba);
}

void TestImages::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
}

void TestImages::useAsContent() const { eng::FileUtils::instance().setSearchPaths({m_dir}); }

}  // namespace test
