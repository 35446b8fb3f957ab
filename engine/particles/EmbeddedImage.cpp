/*
 * Turns base64 text into the bytes of a PNG or TIFF file in memory. decode runs the stages in
 * order: decodeBase64 yields raw bytes, isImage tests them, and bytes that do not already start
 * like an image go through inflate and are tested again. Only the leading signature is compared,
 * so an image with a good start and a broken body still passes. The functions share no state;
 * results and failure reasons travel through the reference parameters.
 */
#include "particles/EmbeddedImage.h"

#include <algorithm>

#include <zlib.h>

namespace eng {
namespace {

// Lays the ranges end to end to give a 6-bit value: 'A' is 0, 'a' is 26, '0' is 52. '=' yields -1
// like any foreign character, so the caller has to handle padding first.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // '-' and '_' from the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool isGzip(const std::vector<uint8_t>& b) { return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b; }

// A zlib header: deflate method, window <= 32K, and the check bits making it a multiple of 31.
bool isZlib(const std::vector<uint8_t>& b) {
    return b.size() >= 2 && (b[0] & 0x0f) == 8 && (b[0] >> 4) <= 7 && ((b[0] << 8) | b[1]) % 31 == 0;
}

bool isImage(const std::vector<uint8_t>& b) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) return true;
    if (b.size() >= 4 && b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) return true;
    if (b.size() >= 4 && b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42) return true;
    return false;
}

}  // namespace

bool EmbeddedImage::decodeBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4);
    uint32_t accumulator = 0;
    // Counts the low bits of accumulator not yet written out: 0, 2, 4 or 6 between digits. For
    // "TWE=", digits 19 and 22 make 1238 with 12 bits, giving byte 77 and leaving 6 in 4 bits;
    // digit 4 then makes 388 with 10 bits, giving byte 97.
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int digit = base64Digit(c);
        if (digit < 0 || padding) return false;  // nothing but padding may follow padding
        accumulator = (accumulator << 6) | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    return bits < 6;  // a single dangling digit cannot encode a byte
}

bool EmbeddedImage::inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (!isGzip(compressed) && !isZlib(compressed)) {
        error = "not gzip or zlib data";
        return false;
    }
    z_stream stream{};
    // 15 + 32: the largest window, with the gzip or zlib header detected automatically.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        // The global qualifier picks zlib's function; a bare name would find this class's own
        // inflate.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so a small input that expands enormously is stopped at most one
        // chunk past the limit.
        if (out.size() > kMaxImageBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full chunk with no input left is not an error yet, since zlib may still hold output
        // for another round. Every exit from the loop is a break, so that inflateEnd always frees
        // the stream.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR;  // the data ends before the stream does
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = status == Z_MEM_ERROR ? "compressed image is too large" : "compressed data is damaged";
        out.clear();
        return false;
    }
    return true;
}

bool EmbeddedImage::decode(std::string_view text, std::vector<uint8_t>& image, std::string& error) {
    std::vector<uint8_t> raw;
    if (!decodeBase64(text, raw)) {
        error = "textureImageData is not base64";
        return false;
    }
    if (isImage(raw)) {
        image = std::move(raw);
        return true;
    }
    if (!inflate(raw, image, error)) {
        error = "textureImageData: " + error;
        return false;
    }
    // inflate has already filled the caller's vector, so it is emptied again before the bytes are
    // refused.
    if (!isImage(image)) {
        error = "textureImageData holds neither a PNG nor a TIFF image";
        image.clear();
        return false;
    }
    return true;
}

}  // namespace eng
