// What the game reads back from its settings: defaults for missing keys and for values of
// another kind, and every value (odd keys, unicode, awkward floats) unchanged after the
// store is reopened from its file.
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <stdlib.h>

#include "base/Log.h"
#include "storage/FileStore.h"
#include "storage/UserDefault.h"

using eng::FileStore;
using eng::StoreValue;
using eng::UserDefault;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Runs the shared UserDefault instance on a real FileStore in a temporary folder. A test sets
// values through `defaults`, calls reopen() to drop all that is in memory, and then reads back
// what the file holds.
struct UserDefaultTest : ::testing::Test {
    UserDefault& defaults = *UserDefault::getInstance();
    std::string folder;
    std::string path;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "userdefault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = folder + "/settings.json";
        defaults.setStore(std::make_unique<FileStore>(path));
        // Set after the first store is opened, so `logLines` starts with what the test itself
        // causes, including any line logged by reopen().
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink);
        // The instance outlives the test, so it must let go of its store before the folder is
        // removed.
        defaults.setStore(nullptr);
        fs::remove_all(folder);
    }
    /// Flushes and reads everything again from the file, as the next launch would.
    void reopen() {
        ASSERT_TRUE(defaults.flush());
        defaults.setStore(nullptr);  // lets its lock go, as the end of a run does
        // The new FileStore is built before setStore() runs. If the old one were still in place it
        // would hold the lock, and the new one would come up read-only.
        defaults.setStore(std::make_unique<FileStore>(path));
    }
};

TEST_F(UserDefaultTest, MissingKeysReadAsFalseZeroOrEmptyUnlessADefaultIsGiven) {
    EXPECT_FALSE(defaults.getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(defaults.getIntegerForKey("Completlevel"), 0);
    EXPECT_EQ(defaults.getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(defaults.getDoubleForKey("d"), 0.0);
    EXPECT_EQ(defaults.getStringForKey("s"), "");

    // The same keys are read again with other defaults, which shows that a read does not store the
    // default it returned.
    EXPECT_TRUE(defaults.getBoolForKey("IsLocalAppLanguage", true));
    EXPECT_EQ(defaults.getIntegerForKey("Completlevel", -1), -1);
    EXPECT_EQ(defaults.getFloatForKey("Scale_Ratio", 1.0f), 1.0f);
    EXPECT_EQ(defaults.getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(defaults.getStringForKey("s", "x"), "x");

    defaults.setStore(nullptr);  // back to an empty in-memory store
    EXPECT_EQ(defaults.getIntegerForKey("Completlevel", 9), 9);
}

TEST_F(UserDefaultTest, ValueOfAnotherKindReadsAsTheDefault) {
    // Defaults that no stored value here equals, so a hit on the default is visible.
    constexpr int kI = -12345;
    constexpr float kF = -0.5f;
    constexpr double kD = -0.25;
    const std::string kS = "default";
    // `asBool` is empty where the stored value is no bool, and the read must then give back
    // whatever default was passed.
    struct Case {
        StoreValue stored;
        std::optional<bool> asBool;
        int asInt;
        float asFloat;
        double asDouble;
        std::string asString;
    };
    // A whole double such as 3.0 reads as an int but 2.5 does not, and text is never converted, so
    // "5" is no number. 1 << 40 is a power of two, so a float holds it exactly, while 1e300 is
    // past the largest float, about 3.4e38, and only the double read returns it.
    const Case cases[] = {
        {true, true, kI, kF, kD, kS},
        {false, false, kI, kF, kD, kS},
        {std::int64_t{7}, {}, 7, 7.0f, 7.0, kS},
        {std::int64_t{1} << 40, {}, kI, 1099511627776.0f, 1099511627776.0, kS},  // too big for int
        {3.0, {}, 3, 3.0f, 3.0, kS},                                           // "3.0" edited by hand
        {2.5, {}, kI, 2.5f, 2.5, kS},
        {1e300, {}, kI, kF, 1e300, kS},  // beyond float range
        {std::string("5"), {}, kI, kF, kD, "5"},
        {std::string("true"), {}, kI, kF, kD, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored.index()) + " " +
                     std::visit([](const auto& v) { return testing::PrintToString(v); }, c.stored));
        // Goes straight to the store, so any kind of value can be put under the key, whatever the
        // typed setters would make of it.
        defaults.store().set("k", c.stored);
        // A bool default that differs from the stored bool, when there is one.
        const bool boolDefault = c.asBool ? !*c.asBool : true;
        // A stored true is read with the default false and must give true; a stored 7 is read with
        // the default true and must give that default.
        EXPECT_EQ(defaults.getBoolForKey("k", boolDefault), c.asBool.value_or(boolDefault));
        EXPECT_EQ(defaults.getIntegerForKey("k", kI), c.asInt);
        EXPECT_EQ(defaults.getFloatForKey("k", kF), c.asFloat);
        EXPECT_EQ(defaults.getDoubleForKey("k", kD), c.asDouble);
        EXPECT_EQ(defaults.getStringForKey("k", kS), c.asString);
    }
}

TEST_F(UserDefaultTest, EveryKindSurvivesAReopen) {
    defaults.setBoolForKey("Ad_Gravity_Bottom", true);
    defaults.setBoolForKey("off", false);
    defaults.setIntegerForKey("Completlevel", 5);
    defaults.setIntegerForKey("min", INT_MIN);
    defaults.setIntegerForKey("max", INT_MAX);
    defaults.setFloatForKey("Scale_Ratio", 0.92f);
    defaults.setDoubleForKey("third", 1.0 / 3.0);
    // This is the smallest positive double, which would turn into 0 if digits or range were lost
    // on the way.
    defaults.setDoubleForKey("tiny", 5e-324);
    defaults.setStringForKey("text", "line one\nline \"two\"\t\\ end");
    defaults.setStringForKey("empty", "");
    reopen();
    EXPECT_TRUE(defaults.getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_FALSE(defaults.getBoolForKey("off", true));
    EXPECT_EQ(defaults.getIntegerForKey("Completlevel"), 5);
    EXPECT_EQ(defaults.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(defaults.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(defaults.getFloatForKey("Scale_Ratio"), 0.92f);
    EXPECT_EQ(defaults.getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(defaults.getDoubleForKey("tiny"), 5e-324);
    EXPECT_EQ(defaults.getStringForKey("text"), "line one\nline \"two\"\t\\ end");
    // The default "x" tells a stored empty text from a missing key, as the default true does for
    // "off" above.
    EXPECT_EQ(defaults.getStringForKey("empty", "x"), "");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Simply widened to double, 0.92f would be written as 0.9200000166893005. The short form still
    // reads back as the same float, which the check above on Scale_Ratio confirms.
    EXPECT_NE(text.str().find("\"Scale_Ratio\": 0.92,"), std::string::npos)
        << "a float is written as a person would write it:\n" << text.str();
}

TEST_F(UserDefaultTest, FloatsComeBackBitForBit) {
    std::vector<float> floats = {0.1f, 0.92f, 1.0f / 3.0f, -0.0f, FLT_MIN, FLT_MAX, -FLT_MAX,
                                 std::numeric_limits<float>::denorm_min(), 16777216.0f, 3.4e38f};
    std::mt19937 random(7);
    while (floats.size() < 3000) {
        // Random bit patterns reach every sign and exponent, very small numbers included. NaN and
        // infinity are left out because the setters refuse them.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    for (size_t i = 0; i < floats.size(); ++i) defaults.setFloatForKey("f" + std::to_string(i), floats[i]);
    reopen();
    for (size_t i = 0; i < floats.size(); ++i) {
        // The default is there so that a lost key shows as a mismatch and is not taken for a
        // stored zero.
        const float back = defaults.getFloatForKey("f" + std::to_string(i), 12345.0f);
        // Compares the bits because -0.0f == 0.0f is true, so a lost sign would otherwise go
        // unnoticed.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i]))
            << "stored " << floats[i] << " read " << back;
    }
}

TEST_F(UserDefaultTest, OddKeysAndTextsRoundTrip) {
    // The `s` suffix keeps the zero byte and what follows it; as a plain literal that key would
    // end after "nul".
    const std::vector<std::string> keys = {
        "", " ", "with blanks ", "quote \" inside", "'single'", "back\\slash", "new\nline", "tab\t",
        "ünïcødé", "日本語のキー", "emoji 😀", "{\"json\": 1}", "nul\0inside"s, "\x01\x1f control",
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each value contains its key, so the odd characters are tested as text too, and two keys
        // mixed up would show.
        defaults.setStringForKey(keys[i], "value of " + keys[i]);
    }
    reopen();
    // An equal count shows that no two keys became one and none was dropped.
    EXPECT_EQ(defaults.store().keys().size(), keys.size());
    for (const std::string& key : keys) {
        EXPECT_EQ(defaults.getStringForKey(key), "value of " + key) << testing::PrintToString(key);
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultTest, NonFiniteNumbersAreRefusedAndTheOldValueKept) {
    // JSON has no way to write NaN or infinity, so the two sets that follow must leave this 0.5
    // alone and log one line each.
    defaults.setFloatForKey("Scale_Ratio", 0.5f);
    defaults.setFloatForKey("Scale_Ratio", std::nanf(""));
    defaults.setDoubleForKey("Scale_Ratio", HUGE_VAL);
    EXPECT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("Scale_Ratio"), std::string::npos) << logLines[0];
    reopen();
    // Read after the reopen, so the file too must hold the last finite value.
    EXPECT_EQ(defaults.getFloatForKey("Scale_Ratio"), 0.5f);
}

}  // namespace
