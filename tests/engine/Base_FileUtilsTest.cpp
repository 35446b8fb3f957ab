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

// One MiB, 1048576 bytes: above the largest file the byte-for-byte test writes (300001), so the
// limit plays no part there.
constexpr uint64_t kLimit = uint64_t{1} << 20;

// Gives each test a scratch folder as the only search path, so bare names resolve there. The
// FileUtils instance is shared by the whole process, so its former paths are put back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = eng::FileUtils::instance().searchPaths();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("file_utils_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::FileUtils::instance().setSearchPaths({folder.string()});
    }
    void TearDown() override {
        eng::FileUtils::instance().setSearchPaths(saved);
        std::filesystem::remove_all(folder);
    }
    // An empty vector still leaves a file of zero bytes. A failed ASSERT here returns from this
    // helper only, not from the calling test.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::FILE* f = std::fopen((folder / name).c_str(), "wb");
        ASSERT_TRUE(f);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    std::vector<std::string> saved;
    std::filesystem::path folder;
};

TEST_F(FileUtilsTest, ReadsWholeFilesOfEverySizeByteForByte) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{300001}}) {
        std::vector<uint8_t> bytes(size);
        // The shifted term makes neighbouring 256-byte blocks differ: i = 0 gives 0, but i = 256
        // gives 0 ^ 1 = 1, so a repeated or swapped block would show.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 131) ^ (i >> 8));  // zeros included
        const std::string name = "f" + std::to_string(size) + ".bin";
        write(name, bytes);
        auto read = eng::FileUtils::instance().readBytes(name, kLimit);
        // For size 0 the result must still hold a value, an empty one; no value means failure.
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
    write("text.txt", {'h', 'i', '\n'});
    EXPECT_EQ(eng::FileUtils::instance().readText("text.txt", kLimit), std::optional<std::string>("hi\n"));
}

TEST_F(FileUtilsTest, MissingFoldersAndUnsafeNamesReadNothing) {
    write("here.bin", {1, 2, 3});
    std::filesystem::create_directories(folder / "sub");
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("absent.bin", kLimit));
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("sub", kLimit));  // a folder is not a file
    EXPECT_FALSE(eng::FileUtils::instance().readBytes("../here.bin", kLimit));
    // This file exists, so the refusal comes from the form of the name.
    EXPECT_FALSE(eng::FileUtils::instance().readBytes((folder / "here.bin").string(), kLimit));  // absolute
}

TEST_F(FileUtilsTest, FilesOverTheLimitAreRefusedFromTheirSizeAlone) {
    auto& files = eng::FileUtils::instance();
    write("limit.bin", std::vector<uint8_t>(1000, 7));
    std::string why;
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_TRUE(files.readBytes("limit.bin", 1000, &why));
    EXPECT_EQ(why, "");
    EXPECT_FALSE(files.readBytes("limit.bin", 999, &why));
    EXPECT_EQ(why, "1000 bytes, over the 999 such a file may have");

    // A sparse terabyte: refused at once, without a byte of it read or held.
    const std::string huge = (folder / "huge.png").string();
    write("huge.png", {});
    // Extends the empty file to 2^40 = 1099511627776 bytes, the figure looked for in the message.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(uint64_t{1} << 40)), 0);
    why.clear();
    EXPECT_FALSE(files.readBytes("huge.png", eng::FileSizeLimit::kImage, &why));
    EXPECT_NE(why.find("1099511627776 bytes"), std::string::npos) << why;
    EXPECT_NE(eng::FileUtils::sizeRefusal(huge, eng::FileSizeLimit::kSound), "");
    EXPECT_EQ(eng::FileUtils::sizeRefusal((folder / "limit.bin").string(), 1000), "");

    // A file with no size to measure that never ends stops at the limit.
    why.clear();
    // The total is never known here, hence "more than" in the message instead of an exact size.
    EXPECT_FALSE(eng::FileUtils::readFileAt("/dev/zero", kLimit, &why));
    EXPECT_EQ(why, "more than 1048576 bytes, over the 1048576 such a file may have");
}

}  // namespace
