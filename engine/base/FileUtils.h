#pragma once
// Finds content files by name along a list of resource folders and reads them.
// Names are content names chosen by the game (they may contain blanks); a name that
// tries to leave the resource folders ("..", an absolute path) is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The most bytes the game reads from one file of each kind: far above the largest real
/// file (the biggest picture is under 100 kB, the skeleton under 150 kB, the title music
/// under 400 kB), so that a huge, sparse or endless file is refused from its size alone
/// instead of filling memory.
struct FileSizeLimit {
    static constexpr uint64_t kImage = uint64_t{64} << 20;
    static constexpr uint64_t kParticles = uint64_t{16} << 20;  // may embed its image
    static constexpr uint64_t kSkeleton = uint64_t{32} << 20;
    static constexpr uint64_t kAtlas = uint64_t{4} << 20;
    static constexpr uint64_t kSound = uint64_t{64} << 20;
    static constexpr uint64_t kStore = uint64_t{4} << 20;
    static constexpr uint64_t kReplay = uint64_t{64} << 20;
};

class FileUtils {
public:
    static FileUtils& instance();

    /// Folders searched in order; the first that holds the name wins.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return m_paths; }
    void addSearchPath(const std::string& path) { m_paths.push_back(path); }

    /// Full path of an existing file, or empty when no search folder holds it.
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
    /// The file's bytes, or nothing when it is missing, unreadable or over `maxBytes`; in
    /// the last case `tooBig` (when given) says why, and nothing over the limit is read.
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name, uint64_t maxBytes,
                                                  std::string* tooBig = nullptr) const;
    std::optional<std::string> readText(const std::string& name, uint64_t maxBytes, std::string* tooBig = nullptr) const;
    /// The bytes of the file at a full path (as `fullPathFor` gives it), as `readBytes`;
    /// safe on any thread.
    static std::optional<std::vector<uint8_t>> readFileAt(const std::string& path, uint64_t maxBytes,
                                                          std::string* tooBig = nullptr);
    /// For a file handed to a library by its path: why it is over `maxBytes`, or empty when
    /// it is not (or cannot be measured, which the library then finds out for itself).
    static std::string sizeRefusal(const std::string& path, uint64_t maxBytes);

    /// What the thing at `path` is when it exists and is not a regular file ("a folder", "a
    /// device", "a FIFO", "a socket", "a link to nothing"); empty for a regular file, a link
    /// to one, or nothing at all. Files the game writes over or reads whole must be plain.
    static std::string notAPlainFile(const std::string& path);

    /// The folder a content name lives in, for files that name siblings (an atlas page).
    static std::string directoryOf(const std::string& name);
    /// True for names that stay inside the search folders.
    static bool isSafeName(const std::string& name);

private:
    std::vector<std::string> m_paths{"Resources"};
};

}  // namespace eng
