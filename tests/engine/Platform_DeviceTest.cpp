// Where the device language comes from: the override, then LC_ALL / LC_MESSAGES / LANG
// the way POSIX ranks them, then the host; whatever the source says, the game gets two
// lower-case letters, and "en" (with a log line) when the source names no language.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "base/Log.h"
#include "platform/Device.h"

using eng::Device;

namespace {

constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

struct DeviceTest : ::testing::Test {
    std::vector<std::optional<std::string>> saved;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink);
        for (size_t i = 0; i < saved.size(); ++i) setVariable(kVariables[i], saved[i]);
        Device::setLanguageOverride("");
        Device::setHostLanguageSource({});
    }
    static void setVariable(const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
};

TEST_F(DeviceTest, LanguageComesFromTheFirstSourceThatNamesOne) {
    using Opt = std::optional<std::string>;
    const Opt unset;
    struct Case {
        Opt override, lcAll, lcMessages, lang, host;
        std::string expected;
        bool logs;
    };
    const Case cases[] = {
        // The override wins, read like a locale name.
        {"ko", "de_DE", "de_DE", "fr_FR.UTF-8", "it", "ko", false},
        {"FR_ca", unset, unset, "de", unset, "fr", false},
        {"", unset, unset, "de", unset, "de", false},  // an empty override is none
        {"1", unset, unset, "de", unset, "en", true},
        // The environment in POSIX order; empty counts as unset.
        {unset, "de_DE.UTF-8", "pt_BR", "fr_FR", "it", "de", false},
        {unset, "", "pt_BR", "fr_FR", unset, "pt", false},
        {unset, unset, unset, "ja_JP.UTF-8", "it", "ja", false},
        {unset, unset, unset, "C", "it", "en", false},
        {unset, unset, unset, "POSIX", unset, "en", false},
        {unset, unset, unset, "C.UTF-8", unset, "en", false},
        {unset, unset, unset, "en-GB", unset, "en", false},
        {unset, unset, unset, "sr@latin", unset, "sr", false},
        {unset, unset, unset, "ZH_tw", unset, "zh", false},
        {unset, unset, unset, "fil_PH", "it", "en", true},  // not Finnish
        {unset, unset, unset, "1x", unset, "en", true},
        // Then the host.
        {unset, unset, unset, unset, "ko", "ko", false},
        {unset, "", "", "", "tr-TR", "tr", false},
        {unset, unset, unset, unset, "", "en", true},
        {unset, unset, unset, unset, unset, "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.override) + " " + testing::PrintToString(c.lcAll) + " " +
                     testing::PrintToString(c.lcMessages) + " " + testing::PrintToString(c.lang) + " " +
                     testing::PrintToString(c.host));
        Device::setLanguageOverride(c.override.value_or(""));
        setVariable("LC_ALL", c.lcAll);
        setVariable("LC_MESSAGES", c.lcMessages);
        setVariable("LANG", c.lang);
        if (c.host) Device::setHostLanguageSource([h = *c.host] { return h; });
        else Device::setHostLanguageSource({});
        logLines.clear();

        EXPECT_EQ(Device::getLanguageCode(), c.expected);
        EXPECT_EQ(logLines.size(), c.logs ? 1u : 0u);
    }
}

}  // namespace
