#pragma once
// Small real PNG files in a temporary folder, for tests that need images without the
// game's content.

#include <cstdint>
#include <string>

namespace test {

/// Writes a valid RGBA PNG of one colour. Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, uint32_t rgba = 0xff0000ffu);

class TestImages {
public:
    /// Makes a fresh folder holding "red.png" (8 x 4), "green.png" (16 x 16) and "blue.png" (32 x 8).
    TestImages();
    ~TestImages();
    TestImages(const TestImages&) = delete;
    TestImages& operator=(const TestImages&) = delete;

    const std::string& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    void addPng(const std::string& name, int width, int height, uint32_t rgba = 0xff0000ffu) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    /// Makes this folder the only content search path.
    void useAsContent() const;

private:
    std::string m_dir;
};

}  // namespace test
