#pragma once
// Finds content files by name along a list of resource folders and reads them.
// Names are content names chosen by the game (they may contain blanks); a name that
// tries to leave the resource folders ("..", an absolute path) is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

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
    /// The file's bytes, or nothing when it is missing or unreadable.
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;
    /// The bytes of the file at a full path (as `fullPathFor` gives it); safe on any thread.
    static std::optional<std::vector<uint8_t>> readFileAt(const std::string& path);

    /// The folder a content name lives in, for files that name siblings (an atlas page).
    static std::string directoryOf(const std::string& name);
    /// True for names that stay inside the search folders.
    static bool isSafeName(const std::string& name);

private:
    std::vector<std::string> m_paths{"Resources"};
};

}  // namespace eng
