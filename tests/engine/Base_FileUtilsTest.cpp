// Reading content files: whole files byte for byte (any size, zero bytes included), empty
// files as empty, and nothing for missing or unsafe names.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileUtils.h"

namespace {

// Writes files of known content into a temporary folder and reads them back through the shared
// FileUtils. SetUp saves the search paths and makes the folder the only one, so names resolve
// there alone; TearDown restores the paths before deleting it. The process id in the folder name
// keeps runs at the same time apart.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = eng::FileUtils::instance().searchPaths();
        folder = std::filesystem::temp_directory_path() / ("file_utils_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::FileUtils::instance().setSearchPaths({folder.string()});
    }
    void TearDown() override {
        eng::FileUtils::instance().setSearchPaths(saved);
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::fopen((folder / name).c_str(), "wb");
        ASSERT_TRUE(f);
        // An empty vector may have a null data pointer, so the write is skipped; fopen has already
        // created the empty file.
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    std::vector<std::string> saved;
    std::filesystem::path folder;
};

TEST_F(FileUtilsTest, ReadsWholeFilesOfEverySizeByteForByte) {
    // 4095, 4096 and 4097 sit around a common buffer size, where an off-by-one in a read loop
    // would show.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300001}}) {
        std::vector<uint8_t> bytes(size);
        // The shifted term makes successive 256-byte blocks differ: byte 0 is 0, byte 256 is 1.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 8));  // zeros included
        const std::string name = "f" + std::to_string(size) + ".bin";
        write(name, bytes);
        auto read = eng::FileUtils::instance().readBytes(name);
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
    write("text.txt", {'h', 'i', '\n'});
    EXPECT_EQ(eng::FileUtils::instance().readText("text.txt"), std::optional<std::string>("hi\n"));
}

TEST_F(FileUtilsTest, MissingFoldersAndUnsafeNamesReadNothing) {
    write("here.bin", {1, 2, 3});
    std::filesystem::create_directories(folder / "sub");
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("absent.bin"));
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("sub"));  // a folder is not a file
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("../here.bin"));
    // This file exists, so the refusal comes from the form of the name.
    EXPECT_FALSE(eng::FileUtils::instance().readBytes((folder / "here.bin").string()));  // absolute
}

}  // namespace
