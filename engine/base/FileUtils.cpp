/*
 * Turns a content name into a path and reads the file whole, under a size limit. Reads by name go
 * through fullPathFor, which refuses unsafe names and then tries the search folders, and end in
 * readFileAt, where the file is opened. The functions that take a path skip the name check and use
 * no member state; lookups by name read m_paths, so the search paths must not change while another
 * thread looks one up.
 */
#include "base/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace eng {

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { m_paths = std::move(paths); }

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // The system calls get c_str(), which ends at the first zero byte, so the path used would
    // differ from the name checked.
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a whole component counts: "a/../b" is refused, "a..b/c" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (!isSafeName(name)) return {};
    for (const std::string& folder : m_paths) {
        // An empty folder entry leaves the name relative to the working directory.
        std::string path = folder.empty() ? name : folder + "/" + name;
        struct stat st {};
        // stat follows links, so a link to a regular file counts; a folder of that name is passed
        // over and the search goes on.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return {};
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name, uint64_t maxBytes,
                                                         std::string* tooBig) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFileAt(path, maxBytes, tooBig);
}

namespace {

// With `atLeast` the full size is unknown, so the caller passes the limit as `size`: "more than
// 100 bytes, over the 100 ...".
std::string overLimit(uint64_t size, uint64_t maxBytes, bool atLeast) {
    return std::string(atLeast ? "more than " : "") + std::to_string(size) + " bytes, over the " +
           std::to_string(maxBytes) + " such a file may have";
}

}  // namespace

std::optional<std::vector<uint8_t>> FileUtils::readFileAt(const std::string& path, uint64_t maxBytes,
                                                          std::string* tooBig) {
    if (path.empty()) return std::nullopt;
    // One read of the whole file: going through it a character at a time cost a
    // noticeable part of building a scene.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    struct stat st {};
    if (::fstat(fileno(file), &st) == 0 && st.st_size > 0) {
        if (static_cast<uint64_t>(st.st_size) > maxBytes) {
            // From its size alone: a sparse terabyte costs nothing to refuse.
            std::fclose(file);
            if (tooBig) *tooBig = overLimit(static_cast<uint64_t>(st.st_size), maxBytes, false);
            return std::nullopt;
        }
        bytes.resize(static_cast<size_t>(st.st_size));
    }
    // A reported size of 0 leaves `bytes` empty, and 0 == 0 then sends the file to the loop below;
    // an empty file gives an empty vector, not nullopt.
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    bool failed = std::ferror(file) != 0;
    if (!failed && got == bytes.size()) {
        // The file may have grown since it was measured (or report no size at all), but
        // never past the limit.
        uint8_t chunk[4096];
        size_t more = 0;
        while ((more = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + more);
            // Checked after each append, so at most one 4096-byte chunk is held beyond the limit;
            // exactly `maxBytes` still passes.
            if (bytes.size() > maxBytes) {
                std::fclose(file);
                if (tooBig) *tooBig = overLimit(maxBytes, maxBytes, true);
                return std::nullopt;
            }
        }
        failed = std::ferror(file) != 0;
    } else {
        bytes.resize(got);  // it shrank
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

std::string FileUtils::sizeRefusal(const std::string& path, uint64_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size <= 0) return {};
    if (static_cast<uint64_t>(st.st_size) <= maxBytes) return {};
    return overLimit(static_cast<uint64_t>(st.st_size), maxBytes, false);
}

std::optional<std::string> FileUtils::readText(const std::string& name, uint64_t maxBytes, std::string* tooBig) const {
    auto bytes = readBytes(name, maxBytes, tooBig);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::notAPlainFile(const std::string& path) {
    struct stat st {};
    // stat follows links and lstat does not, so only a link whose target is gone fails the first
    // and passes the second.
    if (::stat(path.c_str(), &st) != 0) {
        // Missing is a first launch; a dangling link stays what it is.
        if (errno == ENOENT && ::lstat(path.c_str(), &st) == 0) return "a link to nothing";
        return {};
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

std::string FileUtils::directoryOf(const std::string& name) {
    // "ui/a.png" gives "ui/", the slash kept so that a sibling's name can be appended directly.
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace eng
