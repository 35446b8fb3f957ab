/*
 * Reads PNG bytes into 8-bit RGBA and writes RGBA back as PNG, with zlib doing the compression and
 * the CRCs. decodePng() walks the chunks to gather palette, transparency and compressed data, and
 * only then runs three steps in a fixed order: inflateAll() into a buffer sized from the header,
 * unfilter() in place, and expandRow() for each row. When it fails it returns false with a message
 * in error. encodePng() builds a file in memory and writePngFile() puts it on disk; these two
 * report failure without a message.
 */
#include "render/gles2/PngCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kMaxSide = 16384;
// Both limits are needed: 16384 x 16384 would be 256 Mpixel, while 16384 x 4096 just fits. At 8
// bytes per pixel or less, the unfiltered rows stay near 512 MiB, which zlib's 32-bit counters can
// hold.
constexpr uint64_t kMaxPixels = uint64_t{64} << 20;  // 64 Mpixel: 256 MiB of RGBA

uint32_t readBig32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The image's layout as the header gives it. The sizes worked out below mean something only once
// depthAllowed() has passed.
struct Header {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    int channels() const {
        switch (colorType) {
            case 0: return 1;  // grey
            case 2: return 3;  // RGB
            case 3: return 1;  // palette index
            case 4: return 2;  // grey + alpha
            case 6: return 4;  // RGBA
            default: return 0;
        }
    }
    // An unknown colour type fails here, which keeps a channel count of 0 out of the size
    // arithmetic.
    bool depthAllowed() const {
        switch (colorType) {
            case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
            case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
            case 2:
            case 4:
            case 6: return bitDepth == 8 || bitDepth == 16;
            default: return false;
        }
    }
    // filterStride() divides this by 8: 16-bit RGB gives 48 bits and a stride of 6, while a 4-bit
    // palette gives 0, raised to 1 because filters work on whole bytes.
    size_t bitsPerPixel() const { return static_cast<size_t>(channels()) * static_cast<size_t>(bitDepth); }
    size_t rowBytes() const { return (static_cast<size_t>(width) * bitsPerPixel() + 7) / 8; }
    /// Bytes between a byte and the one its filter refers to on the left.
    size_t filterStride() const { return std::max<size_t>(1, bitsPerPixel() / 8); }
};

// Picks whichever of left, up and upper left is nearest to left + up - upper left. Ties go to
// left, then to up, and changing that order would corrupt pixels. For 50, 60 and 55 the estimate
// is 55, so the result is 55.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

/// Undoes the per-row filters in place; `data` is rows of (filter byte + rowBytes).
bool unfilter(std::vector<uint8_t>& data, const Header& h, std::string& error) {
    const size_t row = h.rowBytes(), stride = h.filterStride();
    // Null for the first row, whose missing upper neighbour counts as zeros in the filters below.
    uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < h.height; ++y) {
        uint8_t* line = data.data() + y * (row + 1);
        const uint8_t filter = line[0];
        uint8_t* cur = line + 1;
        switch (filter) {
            case 0: break;
            case 1:
                // Runs left to right since each byte adds one already restored. The first stride
                // bytes have no left neighbour and stay as they are.
                for (size_t i = stride; i < row; ++i) cur[i] = static_cast<uint8_t>(cur[i] + cur[i - stride]);
                break;
            case 2:
                if (prior)
                    for (size_t i = 0; i < row; ++i) cur[i] = static_cast<uint8_t>(cur[i] + prior[i]);
                break;
            case 3:
                for (size_t i = 0; i < row; ++i) {
                    const int left = i >= stride ? cur[i - stride] : 0;
                    const int up = prior ? prior[i] : 0;
                    // The average is taken in int, where 200 + 101 does not wrap: 301 >> 1 = 150.
                    // Adding it to the byte does wrap, as the format wants: 120 + 150 = 270 is
                    // stored as 14.
                    cur[i] = static_cast<uint8_t>(cur[i] + ((left + up) >> 1));
                }
                break;
            case 4:
                for (size_t i = 0; i < row; ++i) {
                    const int left = i >= stride ? cur[i - stride] : 0;
                    const int up = prior ? prior[i] : 0;
                    const int upLeft = (prior && i >= stride) ? prior[i - stride] : 0;
                    cur[i] = static_cast<uint8_t>(cur[i] + paeth(left, up, upLeft));
                }
                break;
            default: error = "unknown row filter " + std::to_string(filter); return false;
        }
        prior = cur;
    }
    return true;
}

/// The sample of pixel x in a row of `depth`-bit samples (depth below 8), as 0..2^depth-1.
int packedSample(const uint8_t* row, uint32_t x, int depth) {
    // The leftmost pixel sits in the highest bits. With depth 2 and x = 5, bit is 10, so byte 1 is
    // shifted right by 8 - 2 - 2 = 4 and masked with 3.
    const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(depth);
    const int shift = 8 - depth - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1 << depth) - 1);
}

// Colour data from outside the pixel rows. The key holds samples at the image's own depth, so it
// is compared before any scaling to 8 bits.
struct Extras {
    std::vector<std::array<uint8_t, 4>> palette;  // RGBA, alpha from tRNS
    bool hasKey = false;
    uint16_t key[3] = {0, 0, 0};  // grey or RGB colour that is transparent
};

void expandRow(const uint8_t* src, uint8_t* dst, const Header& h, const Extras& x) {
    const int depth = h.bitDepth;
    const size_t bytes = depth == 16 ? 2 : 1;  // per sample; 16-bit keeps the high byte
    for (uint32_t i = 0; i < h.width; ++i, dst += 4) {
        switch (h.colorType) {
            case 3: {
                const int index = depth == 8 ? src[i] : packedSample(src, i, depth);
                // An index past the palette is shown as transparent black rather than refused.
                if (static_cast<size_t>(index) < x.palette.size()) {
                    std::memcpy(dst, x.palette[static_cast<size_t>(index)].data(), 4);
                } else {
                    std::memset(dst, 0, 4);
                }
                break;
            }
            case 0: {
                int value;
                uint16_t raw;
                if (depth < 8) {
                    raw = static_cast<uint16_t>(packedSample(src, i, depth));
                    // Spreads the range so that the top sample becomes 255: at 4 bits, 7 gives 7 *
                    // 255 / 15 = 119.
                    value = raw * 255 / ((1 << depth) - 1);
                } else if (depth == 8) {
                    raw = src[i];
                    value = raw;
                } else {
                    // Both bytes are kept for the key comparison, as two greys that differ only in
                    // the low byte look the same in the output.
                    raw = static_cast<uint16_t>((src[i * 2] << 8) | src[i * 2 + 1]);
                    value = src[i * 2];
                }
                dst[0] = dst[1] = dst[2] = static_cast<uint8_t>(value);
                dst[3] = (x.hasKey && raw == x.key[0]) ? 0 : 255;
                break;
            }
            case 2: {
                const uint8_t* p = src + i * 3 * bytes;
                uint16_t raw[3];
                for (int c = 0; c < 3; ++c) {
                    dst[c] = p[c * bytes];
                    raw[c] = bytes == 2 ? static_cast<uint16_t>((p[c * 2] << 8) | p[c * 2 + 1]) : p[c];
                }
                const bool keyed = x.hasKey && raw[0] == x.key[0] && raw[1] == x.key[1] && raw[2] == x.key[2];
                dst[3] = keyed ? 0 : 255;
                break;
            }
            case 4: {
                const uint8_t* p = src + i * 2 * bytes;
                dst[0] = dst[1] = dst[2] = p[0];
                dst[3] = p[bytes];
                break;
            }
            case 6: {
                const uint8_t* p = src + i * 4 * bytes;
                for (int c = 0; c < 4; ++c) dst[c] = p[c * bytes];
                break;
            }
            default: break;
        }
    }
}

bool inflateAll(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out, std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // A single call is enough because the whole input and an output of the full expected size are
    // both at hand.
    const int status = ::inflate(&stream, Z_FINISH);
    const size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        // A stream that still has data once the image is full is too long for its header.
        error = produced == out.size() ? "more image data than the header says"
                                     : "image data is truncated or corrupt";
        return false;
    }
    // A stream may end properly and still be too short; the rest of out would then be zeros taken
    // for picture data.
    if (produced != out.size()) {
        error = "image data is shorter than the header says";
        return false;
    }
    return true;
}

}  // namespace

bool decodePng(const std::vector<uint8_t>& bytes, RgbaImage& out, std::string& error) {
    out = {};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    Header h;
    Extras extras;
    std::vector<uint8_t> compressed;
    bool seenHeader = false, seenEnd = false;
    std::vector<uint8_t> transparency;
    size_t at = 8;
    while (!seenEnd) {
        // A chunk is at least 12 bytes: length, type and CRC at 4 each. The offset never goes past
        // the end, so the unsigned subtraction does not wrap.
        if (bytes.size() - at < 12) {
            error = "the file ends inside a chunk";
            return false;
        }
        const uint32_t length = readBig32(bytes.data() + at);
        // Written as a subtraction because adding a huge length to the offset could overflow. It
        // keeps the reads of the data and its CRC inside the buffer.
        if (length > bytes.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* data = type + 4;
        // The CRC covers the type and the data but not the length field, hence length + 4.
        const uLong crc = crc32(0L, type, length + 4);
        if (crc != readBig32(data + length)) {
            error = "a chunk's CRC does not match";
            return false;
        }
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!seenHeader && name != "IHDR") {
            error = "the first chunk is not the header";
            return false;
        }
        if (name == "IHDR") {
            if (seenHeader || length != 13) {
                error = "bad header chunk";
                return false;
            }
            seenHeader = true;
            h.width = readBig32(data);
            h.height = readBig32(data + 4);
            h.bitDepth = data[8];
            h.colorType = data[9];
            h.interlace = data[12];
            // Checked before any buffer is sized from these numbers.
            if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide ||
                uint64_t{h.width} * h.height > kMaxPixels) {
                error = "image size out of range";
                return false;
            }
            if (!h.depthAllowed() || data[10] != 0 || data[11] != 0) {
                error = "unsupported colour type, bit depth, compression or filter method";
                return false;
            }
            if (h.interlace != 0) {
                error = "interlaced images are not supported";
                return false;
            }
        } else if (name == "PLTE") {
            if (length % 3 != 0 || length / 3 > 256) {
                error = "bad palette";
                return false;
            }
            extras.palette.resize(length / 3);
            for (size_t i = 0; i < extras.palette.size(); ++i)
                extras.palette[i] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2], 255};
        } else if (name == "tRNS") {
            // Kept aside until the loop ends, as its meaning depends on the colour type and the
            // palette.
            transparency.assign(data, data + length);
        } else if (name == "IDAT") {
            // One zlib stream may be cut across several chunks at any byte, so the pieces are
            // joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (name == "IEND") {
            seenEnd = true;
        } else if (!(type[0] & 0x20)) {
            // A lower-case first letter (bit 0x20) marks a chunk that a decoder may skip; an
            // upper-case one has to be understood.
            error = "unknown critical chunk \"" + name + "\"";
            return false;
        }
        at += 12 + length;
    }
    if (h.colorType == 3 && extras.palette.empty()) {
        error = "palette image without a palette";
        return false;
    }
    if (!transparency.empty()) {
        if (h.colorType == 3) {
            // Palette entries beyond a shorter list keep the alpha of 255 they were given with the
            // palette.
            for (size_t i = 0; i < transparency.size() && i < extras.palette.size(); ++i)
                extras.palette[i][3] = transparency[i];
        } else if (h.colorType == 0 && transparency.size() >= 2) {
            extras.hasKey = true;
            extras.key[0] = static_cast<uint16_t>((transparency[0] << 8) | transparency[1]);
        } else if (h.colorType == 2 && transparency.size() >= 6) {
            extras.hasKey = true;
            for (int c = 0; c < 3; ++c)
                extras.key[c] = static_cast<uint16_t>((transparency[c * 2] << 8) | transparency[c * 2 + 1]);
        }
    }
    if (compressed.empty()) {
        error = "no image data";
        return false;
    }

    // Each row has one filter byte in front: 100 x 50 pixels of 8-bit RGB take (300 + 1) * 50 =
    // 15050 bytes.
    std::vector<uint8_t> raw((h.rowBytes() + 1) * h.height);
    if (!inflateAll(compressed, raw, error)) return false;
    if (!unfilter(raw, h, error)) return false;

    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.pixels.resize(static_cast<size_t>(h.width) * h.height * 4);
    for (uint32_t y = 0; y < h.height; ++y)
        expandRow(raw.data() + y * (h.rowBytes() + 1) + 1, out.pixels.data() + static_cast<size_t>(y) * h.width * 4,
                  h, extras);
    return true;
}

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide ||
        static_cast<uint32_t>(height) > kMaxSide)
        return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* line = raw.data() + static_cast<size_t>(y) * (row + 1);
        line[0] = 0;  // no filter: screenshots are written, not archived
        std::memcpy(line + 1, rgba + static_cast<size_t>(y) * row, row);
    }
    // compressBound gives the worst case, so the output fits; compress2 then changes packedSize to
    // the real length.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out(kSignature, kSignature + 8);
    auto chunk = [&out](const char* type, const uint8_t* data, size_t length) {
        putBig32(out, static_cast<uint32_t>(length));
        // An offset, not a pointer, because the inserts below can move the vector's storage.
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        if (length) out.insert(out.end(), data, data + length);
        putBig32(out, static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(length + 4))));
    };
    std::vector<uint8_t> header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    chunk("IHDR", header.data(), header.size());
    chunk("IDAT", packed.data(), packed.size());
    chunk("IEND", nullptr, 0);
    return out;
}

bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    const std::vector<uint8_t> bytes = encodePng(rgba, width, height);
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also reports data that
    // could not be flushed. A failure can leave a partial file behind.
    return std::fclose(file) == 0 && ok;
}

}  // namespace eng
