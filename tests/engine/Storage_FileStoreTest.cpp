// The file store must never lose a flushed value: a flush interrupted at any point leaves
// the old file or the new one, a failed flush keeps the values for the next try, and a
// damaged file is kept aside, logged, and replaced by defaults without stopping the game.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"

using eng::FileStore;
using eng::StoreValue;
using Json = nlohmann::json;
using Step = FileStore::FlushStep;
namespace fs = std::filesystem;

namespace {

// The failure and crash tests run once per step in this list, and their expected result depends on
// its order: a flush stopped before Rename, or at it, must leave the old content, and one stopped
// at SyncFolder finds the new content in place.
constexpr Step kAllSteps[] = {Step::CreateFolder, Step::OpenTemp, Step::WriteTemp, Step::SyncTemp,
                              Step::CloseTemp,    Step::Rename,   Step::SyncFolder};

// Indexes by the enumerator's number, so the names must stand in the order of the enum, counted
// from 0. A new step needs its name at the matching position, and an entry in kAllSteps to be
// tested.
const char* stepName(Step step) {
    static const char* names[] = {"CreateFolder", "OpenTemp", "WriteTemp", "SyncTemp",
                                  "CloseTemp",    "Rename",   "SyncFolder"};
    return names[static_cast<int>(step)];
}

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns.
void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Replaces everything in the store by `content` (a JSON object of bools, ints and texts).
void fill(FileStore& store, const Json& content) {
    // Without this removal the old keys would stay beside the new ones, and comparing the whole
    // file with `content` would fail.
    for (const auto& key : store.keys()) store.remove(key);
    for (const auto& [key, value] : content.items()) {
        // The explicit types choose which kind of StoreValue is stored. A value that is neither
        // bool nor integer is read as text, so a float in `content` would throw.
        if (value.is_boolean()) store.set(key, value.get<bool>());
        else if (value.is_number_integer()) store.set(key, value.get<std::int64_t>());
        else store.set(key, value.get<std::string>());
    }
}

/// An old and a new content of different sizes, so a file cut anywhere is told apart.
Json oldContent() {
    Json c = {{"generation", 1}, {"Completlevel", 2}, {"IsLocalAppLanguage", true}};
    // This makes 50 x 40 = 2,000 characters of values against 400 x 200 = 80,000 in newContent().
    // Only the first three keys are shared, so a mix of both contents equals neither.
    for (int i = 0; i < 50; ++i) c["old key " + std::to_string(i)] = std::string(40, 'a');
    return c;
}
Json newContent() {
    Json c = {{"generation", 2}, {"Completlevel", 3}, {"IsLocalAppLanguage", false}};
    for (int i = 0; i < 400; ++i) c["new key " + std::to_string(i)] = std::string(200, 'b');
    return c;
}

// Gives each test its own temporary folder and collects every log line in `logLines`, so a test
// can check how many lines a store wrote as well as what they say. The store path inside the
// folder does not exist until a test creates it.
struct FileStoreTest : ::testing::Test {
    std::string folder;
    std::string path;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        // mkdtemp() writes the chosen name over the X's, so it needs a writable string, and
        // `folder` may be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "filestore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = folder + "/store.json";
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds `this`, so it must be replaced before the fixture goes; a later log line
        // would otherwise be pushed into a destroyed vector.
        eng::setLogSink(previousSink);
        fs::remove_all(folder);
    }

    // The store is local, so its lock is gone on return and the test can open the same path for
    // writing. It also resets the file between loop rounds, as fill() drops whatever an earlier
    // round left there.
    void writeOld() {
        FileStore store(path);
        fill(store, oldContent());
        ASSERT_TRUE(store.flush());
    }
    /// The file on disk as JSON, or a null value when it does not parse.
    Json onDisk() const { return Json::parse(readRaw(path), nullptr, false); }
    /// The files beside the store that hold values (the lock file holds none).
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Temp files and files set aside do count, so comparing the result with just
            // "store.json" also proves that neither was left behind.
            if (entry.path().extension() != ".lock") names.push_back(entry.path().filename());
        }
        // A directory is listed in no fixed order, so the names are sorted to make them
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileStoreTest, WritesOneReadableJsonObjectAndReadsItBack) {
    // Three levels of folders are absent here, and the store has to have made them all by the time
    // its flush returns true.
    path = folder + "/not/yet/there/store.json";
    {
        FileStore store(path);
        EXPECT_TRUE(store.keys().empty());
        store.set("flag", true);
        store.set("count", std::int64_t{-7});
        store.set("ratio", 1.0);
        store.set("name", std::string("Baby"));
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(logLines.empty()) << "a first launch without a file is not an error";

    const std::string text = readRaw(path);
    // The comma after the number is there only because another key follows; "count" sorts first of
    // the four.
    EXPECT_NE(text.find("\n  \"count\": -7,\n"), std::string::npos) << "one key per line:\n" << text;
    const Json json = onDisk();
    ASSERT_TRUE(json.is_object()) << text;
    EXPECT_EQ(json, (Json{{"flag", true}, {"count", -7}, {"ratio", 1.0}, {"name", "Baby"}}));
    // The JSON library treats 1 and 1.0 as equal, so the comparison above would pass even if the
    // ratio had been written as an integer.
    EXPECT_TRUE(json["ratio"].is_number_float()) << "1.0 must not come back as an integer";
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    FileStore reopened(path);
    EXPECT_EQ(reopened.get("flag"), StoreValue(true));
    EXPECT_EQ(reopened.get("count"), StoreValue(std::int64_t{-7}));
    EXPECT_EQ(reopened.get("ratio"), StoreValue(1.0));
    EXPECT_EQ(reopened.get("name"), StoreValue(std::string("Baby")));
    EXPECT_EQ(reopened.get("missing"), std::nullopt);
}

TEST_F(FileStoreTest, DamagedFileIsKeptAsideLoggedAndDefaultsUsed) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
    };
    // The array and the bare text are valid JSON, so parsing alone is not enough: the top level
    // must be an object. The junk passes its length of 7 because the literal would otherwise end
    // at its zero byte. In the bad UTF-8, 0xC3 opens a two-byte character that 0x28 cannot
    // continue.
    const Case cases[] = {
        {"empty", [](const std::string& p) { writeRaw(p, ""); }},
        {"cut short", [](const std::string& p) { writeRaw(p, "{\n  \"Completlevel\": 3,\n  \"Is"); }},
        {"binary junk", [](const std::string& p) { writeRaw(p, std::string("\x89PNG\0\xff\xfe", 7)); }},
        {"an array", [](const std::string& p) { writeRaw(p, "[1, 2, 3]"); }},
        {"a bare text", [](const std::string& p) { writeRaw(p, "\"Completlevel\""); }},
        {"bad UTF-8", [](const std::string& p) { writeRaw(p, "{\"Completlevel\": \"\xc3\x28\"}"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder makes the numbering start again, so each case can expect its copy under
        // ".corrupt-1".
        fs::remove_all(folder);
        fs::create_directory(folder);
        logLines.clear();
        c.damage(path);
        // Read before the store is opened, because opening it moves the damaged file away.
        const std::string bytes = readRaw(path);

        auto& defaults = *eng::UserDefault::getInstance();
        // UserDefault is one shared instance, so the store set here stays open until
        // setStore(nullptr) at the end of the round. That call also frees the lock, which the
        // stores opened later on this path need in order to write.
        defaults.setStore(std::make_unique<FileStore>(path));
        EXPECT_EQ(defaults.getIntegerForKey("Completlevel"), 0);
        EXPECT_TRUE(defaults.store().keys().empty());

        const std::string aside = path + ".corrupt-1";
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(path), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(aside), std::string::npos) << logLines[0];
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readRaw(aside), bytes) << "kept aside unchanged";

        defaults.setIntegerForKey("Completlevel", 1);
        // Unlike after a passing error, the store stays writable: the damaged bytes are already
        // kept aside, so a new file overwrites nothing.
        EXPECT_TRUE(defaults.flush());
        EXPECT_EQ(onDisk(), (Json{{"Completlevel", 1}}));
        defaults.setStore(nullptr);
    }

    // A second damaged file does not overwrite the first one kept aside.
    writeRaw(path, "{oops");
    // The last case of the loop left its ".corrupt-1" in the folder, so this file has to take the
    // next number.
    FileStore again(path);
    EXPECT_TRUE(fs::exists(path + ".corrupt-2"));
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
}

TEST_F(FileStoreTest, AFileTooBigToBeAStoreIsKeptAsideFromItsSizeAlone) {
    writeRaw(path, "{\"Completlevel\": 4}");
    // The wide type is needed because 4 << 30 is 4,294,967,296, which does not fit a 32-bit int.
    constexpr std::uintmax_t kFourGiB = std::uintmax_t{4} << 30;
    fs::resize_file(path, kFourGiB);  // sparse: nothing of it is ever read
    FileStore store(path);
    EXPECT_TRUE(store.keys().empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("too big"), std::string::npos) << logLines[0];
    EXPECT_EQ(fs::file_size(path + ".corrupt-1"), kFourGiB);
    store.set("Completlevel", std::int64_t{1});
    EXPECT_TRUE(store.flush());
}

// An error that passes (no descriptors left, a file mode that changes back, a flaky disk)
// says nothing about the file: it stays as it is, and the run neither loses it nor writes
// over it.
TEST_F(FileStoreTest, PassingErrorWhileOpeningLeavesTheFileAndKeepsProgressInMemory) {
    using Load = FileStore::LoadStep;
    // Each pair names the loading step that is made to fail and the errno it reports, so failures
    // of both opening and reading are covered.
    const struct {
        Load step;
        int error;
    } cases[] = {{Load::Open, EMFILE}, {Load::Open, EACCES}, {Load::Read, EIO}};
    const std::string intact = "{\"Completlevel\": 4}";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        writeRaw(path, intact);
        logLines.clear();
        {
            bool failed = false;
            // The load hook runs at each loading step: 0 lets the step go on, any other value
            // makes it fail with that errno.
            FileStore store(path, [&, c](Load step) {
                if (step != c.step || failed) return 0;
                failed = true;  // once
                return c.error;
            });
            // Without this check a hook that was never asked about the step would let the case go
            // on with no error simulated.
            ASSERT_TRUE(failed);
            EXPECT_TRUE(store.readOnly());
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_NE(logLines[0].find(path), std::string::npos) << logLines[0];
            EXPECT_NE(logLines[0].find(std::strerror(c.error)), std::string::npos) << logLines[0];
            EXPECT_NE(logLines[0].find("kept in memory"), std::string::npos) << logLines[0];

            store.set("Completlevel", std::int64_t{1});
            EXPECT_EQ(store.get("Completlevel"), StoreValue(std::int64_t{1})) << "the run goes on in memory";
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(logLines.size(), 1u) << "one line for the whole run";
        }
        // Checked after the store is destroyed, so a write made on the way out would show up too.
        EXPECT_EQ(readRaw(path), intact);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"store.json"}) << "nothing set aside";
        FileStore next(path);
        EXPECT_EQ(next.get("Completlevel"), StoreValue(std::int64_t{4})) << "the next launch has the progress";
    }
}

TEST_F(FileStoreTest, WhatIsNotAPlainFileIsLeftAlone) {
    // The `reason` text must be what notAPlainFile() returns and must also appear in the store's
    // log line.
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, "a device"},
        {"a dangling link", [&](const std::string& p) { fs::create_symlink(folder + "/nowhere", p); }, "a link to nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        logLines.clear();
        c.make(path);
        // symlink_status() does not follow links, so for the two link cases the type recorded is
        // that of the link itself. A flush that renamed a plain file over the link would change
        // it.
        const fs::file_status before = fs::symlink_status(path);
        EXPECT_EQ(eng::FileUtils::notAPlainFile(path), c.reason);
        {
            // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
            FileStore store(path);  // a FIFO must not hang it
            EXPECT_TRUE(store.readOnly());
            ASSERT_EQ(logLines.size(), 1u);
            EXPECT_NE(logLines[0].find(c.reason), std::string::npos) << logLines[0];
            store.set("Completlevel", std::int64_t{1});
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"store.json"}) << "nothing made or moved";
    }
    // A path with nothing at it must give no reason, unlike the dangling link above; otherwise a
    // first launch could never save.
    EXPECT_EQ(eng::FileUtils::notAPlainFile(folder + "/absent.json"), "") << "a first launch";
}

TEST_F(FileStoreTest, ASecondStoreOnTheSameFileReadsItButNeverWritesIt) {
    writeRaw(path, "{\"Completlevel\": 2}");
    // Held by pointer so that the test can close it midway and see the lock pass on. Both stores
    // live in one process, so the lock has to work between two stores there as well; fcntl record
    // locks belong to the whole process and would not conflict.
    auto first = std::make_unique<FileStore>(path);
    EXPECT_FALSE(first->readOnly());
    EXPECT_TRUE(logLines.empty());
    {
        FileStore second(path);
        EXPECT_TRUE(second.readOnly());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("another instance"), std::string::npos) << logLines[0];
        EXPECT_EQ(second.get("Completlevel"), StoreValue(std::int64_t{2}));

        first->set("Completlevel", std::int64_t{5});
        EXPECT_TRUE(first->flush());
        second.set("Completlevel", std::int64_t{3});  // its stale copy
        // The second store loaded 2 before the first one wrote 5. Had this flush gone through, its
        // 3 would have replaced the newer value.
        EXPECT_FALSE(second.flush());
        EXPECT_EQ(onDisk(), (Json{{"Completlevel", 5}}));
    }
    first.reset();
    FileStore next(path);
    EXPECT_FALSE(next.readOnly()) << "the lock goes with the store that held it";
    EXPECT_EQ(next.get("Completlevel"), StoreValue(std::int64_t{5}));
}

TEST_F(FileStoreTest, ValuesOfOtherKindsAreSkippedAndTheRestKept) {
    writeRaw(path, R"({"a": null, "b": [1, 2], "c": {"d": 1}, "Completlevel": 4, "big": 18446744073709551615})");
    FileStore store(path);
    // Upper case sorts before lower case, so "Completlevel" comes before "big".
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"Completlevel", "big"}));
    EXPECT_EQ(store.get("Completlevel"), StoreValue(std::int64_t{4}));
    // The number is 2^64 - 1, too large for a signed 64-bit integer, so it is kept as a double.
    // The nearest double is 2^64, and the literal here rounds to the same value.
    EXPECT_EQ(store.get("big"), StoreValue(18446744073709551615.0));
    EXPECT_EQ(logLines.size(), 3u) << "one line per skipped key";
    EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "a readable file is not set aside";
}

TEST_F(FileStoreTest, LeftoverTempFileFromAnInterruptedFlushIsIgnored) {
    writeOld();
    // The text stops inside a string, as a write cut off halfway would leave it.
    writeRaw(path + ".tmp", R"({"generation": 2, "new key 0": "bbbb)");
    FileStore store(path);
    EXPECT_EQ(store.get("generation"), StoreValue(std::int64_t{1}));
    // No flush has run yet, so opening the store is what removes the leftover.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FileStoreTest, FailureAtAnyStepKeepsTheOldFileAndTheValuesForTheNextFlush) {
    for (Step failing : kAllSteps) {
        SCOPED_TRACE(stepName(failing));
        writeOld();
        logLines.clear();
        FileStore store(path);
        fill(store, newContent());
        // Returning false makes the flush treat that step as failed; true lets it go on.
        store.setFlushHook([failing](Step step) { return step != failing; });

        EXPECT_FALSE(store.flush());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("was not saved"), std::string::npos) << logLines[0];
        // Once renamed the new file is in place; only making it durable failed.
        EXPECT_EQ(onDisk(), failing == Step::SyncFolder ? newContent() : oldContent());
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"store.json"}) << "no temp file left";
        EXPECT_EQ(store.get("generation"), StoreValue(std::int64_t{2}));

        store.setFlushHook({});
        // After a SyncFolder failure the new file is already in place, but the flush reported
        // failure, so the next one must still succeed.
        EXPECT_TRUE(store.flush()) << "the unsaved values are written by the next flush";
        EXPECT_EQ(onDisk(), newContent());
    }
}

TEST_F(FileStoreTest, ProcessEndingBeforeAnyStepLeavesTheOldOrTheNewFile) {
    for (Step crashAt : kAllSteps) {
        SCOPED_TRACE(stepName(crashAt));
        writeOld();
        // No store is open in the parent at this point, so the child can take the lock and write.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileStore store(path);
            fill(store, newContent());
            store.setFlushHook([crashAt](Step step) {
                // _exit() runs no destructors and no exit handlers, so nothing tidies up after the
                // interrupted flush. Exit code 0 tells the parent that the step was reached; the
                // code 1 after the flush means it never was.
                if (step == crashAt) ::_exit(0);
                return true;
            });
            store.flush();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child reached the step";

        EXPECT_EQ(onDisk(), crashAt == Step::SyncFolder ? newContent() : oldContent());
        // A crash may leave a temp file, which opening the store removes, so the folder is listed
        // only after this.
        FileStore reopened(path);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"store.json"});
        // The child logs into its own copy of `logLines`, so this covers only the parent's stores.
        EXPECT_TRUE(logLines.empty());
    }
}

// A child flushes two different contents in turn, telling the parent after each flush;
// the parent kills it at a random moment inside a flush, many times over, and checks that
// the file on disk is always one whole content or the other.
TEST_F(FileStoreTest, ProcessKilledAtRandomMomentsNeverLeavesABrokenFile) {
    writeOld();
    const Json contents[2] = {oldContent(), newContent()};

    // How long one flush takes here, so the kills land inside flushes.
    auto started = std::chrono::steady_clock::now();
    {
        // Timed on a file of its own, so the store file keeps its old content. The ten rounds
        // alternate between the small and the large content, and the average, fill() included, is
        // never taken as less than 50 microseconds.
        FileStore probe(folder + "/probe.json");
        for (int i = 0; i < 10; ++i) {
            fill(probe, contents[i % 2]);
            probe.flush();
        }
    }
    const auto flushMicros = std::max<long>(
        50, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 10);
    fs::remove(folder + "/probe.json");

    // The fixed seed repeats the same draws, but where each kill lands still depends on
    // scheduling.
    std::mt19937 random(20240611);
    int seen[2] = {0, 0};
    constexpr int kKills = 150;
    for (int round = 0; round < kKills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            FileStore store(path);
            for (int i = 0;; ++i) {
                // Starts with the new content, as i = 0 gives index 1, then alternates until the
                // parent kills the child.
                fill(store, contents[(i + 1) % 2]);
                store.flush();
                const char done = 1;
                if (::write(pipeFds[1], &done, 1) != 1) ::_exit(2);
            }
        }
        ::close(pipeFds[1]);
        // Waiting for 0, 1 or 2 reported flushes, then sleeping for up to two average flushes,
        // spreads the kills over both contents and over the child's start. The parent has closed
        // its own write end, so if the child dies early read() returns 0 and the test fails
        // instead of hanging.
        const int flushesFirst = std::uniform_int_distribution<int>(0, 2)(random);
        for (int i = 0; i < flushesFirst; ++i) {
            char done;
            ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 2 * flushMicros)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // kill() only sends the signal. Once the wait returns the child is gone, so the file can
        // no longer change and the lock is free for the next round.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);

        // Data already handed to the kernel outlives a killed process, so this checks the order of
        // writing and renaming, not whether the syncs would survive a power cut.
        const Json json = onDisk();
        const int which = json == contents[0] ? 0 : json == contents[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "round " << round << ": broken file of " << readRaw(path).size() << " bytes";
        ++seen[which];
    }
    // Both contents must have been on disk at some kill, or the kills all missed the flushes.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_TRUE(logLines.empty());
    FileStore reopened(path);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

}  // namespace
