// Sound handed to the host app (the Android back-end) over the host bridge: each operation
// is one call of the host's sound class with the game's arguments, answers come back, and
// a host that lacks the methods plays nothing without complaint.

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/host/HostAudio.h"
#include "base/Log.h"
#include "platform/JniHelper.h"
#include "platform/RecordingHost.h"

namespace {

using eng::HostCall;
using eng::HostMethod;
using eng::HostValue;
using namespace std::string_literals;

// Plays the engine's sound operations against a recording host and compares what reached it. The
// fixture installs the recorder as the process-wide bridge, so HostAudio's calls land in a list
// that the tests read back. One test goes through AudioEngine with the full set of methods, one
// does the same with none, and one drives HostAudio directly to see how it treats ids and empty
// names. Engine, bridge and log sink are shared by the process, so SetUp and TearDown must swap
// them as a pair around each test.
const std::string kClass = eng::HostAudio::kClass;

HostMethod method(const char* name, const char* signature) { return {kClass, name, signature}; }

struct HostAudioTest : ::testing::Test {
    // Borrowed pointer: SetUp moves the owning unique_ptr into JniHelper, so this is valid only
    // until TearDown replaces the bridge.
    eng::RecordingHost* host = nullptr;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        auto bridge = std::make_unique<eng::RecordingHost>();
        // Taken before the move below, which leaves the unique_ptr empty.
        host = bridge.get();
        eng::JniHelper::setHostBridge(std::move(bridge));
        // The sink captures this fixture, so it must be gone before the fixture is destroyed;
        // TearDown puts the previous one back.
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        eng::AudioEngine::instance().reset();
    }
    void TearDown() override {
        // Reset comes first, while the recording bridge and the sink are still installed, so
        // nothing the engine does here meets a null bridge.
        eng::AudioEngine::instance().reset();
        eng::setLogSink(previousSink);
        eng::JniHelper::setHostBridge(nullptr);
    }
    void addEveryMethod(int effectId, bool musicPlaying) {
        for (const HostMethod& m : {method("playBackgroundMusic", "(Ljava/lang/String;Z)V"), method("stopBackgroundMusic", "()V"),
                                    method("pauseBackgroundMusic", "()V"), method("resumeBackgroundMusic", "()V"),
                                    method("setBackgroundMusicVolume", "(F)V"), method("stopEffect", "(I)V"),
                                    method("stopAllEffects", "()V"), method("pauseAllEffects", "()V"),
                                    method("resumeAllEffects", "()V"), method("setEffectsVolume", "(F)V"),
                                    method("preloadEffect", "(Ljava/lang/String;)V")})
            host->addMethod(m);
        host->addMethod(method("playEffect", "(Ljava/lang/String;Z)I"), HostValue(effectId));
        host->addMethod(method("isBackgroundMusicPlaying", "()Z"), HostValue(musicPlaying));
    }
};

TEST_F(HostAudioTest, EveryOperationIsOneHostCallWithItsArguments) {
    addEveryMethod(7, true);
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Accounts for the first two entries of the expected list, both volumes at 1.0, before any
    // sound is played.
    audio.setBackend(std::make_unique<eng::HostAudio>());  // hands the volumes over
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    audio.setBackgroundMusicVolume(0.2f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.preloadEffect("paraticle1.mp3");
    EXPECT_EQ(audio.playEffect("paraticle1.mp3", true), 7u);
    audio.stopEffect(7);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setEffectsVolume(2.0f);  // clamped before it reaches the host

    // The whole sequence is compared, so an extra, missing or reordered call fails as surely as a
    // wrong argument. Two entries come from setBackend and thirteen from the operations after it.
    const std::vector<HostCall> want = {
        {method("setBackgroundMusicVolume", "(F)V"), {1.0f}},
        {method("setEffectsVolume", "(F)V"), {1.0f}},
        {method("playBackgroundMusic", "(Ljava/lang/String;Z)V"), {"MAIN SCREEN.mp3"s, true}},
        {method("setBackgroundMusicVolume", "(F)V"), {0.2f}},
        {method("isBackgroundMusicPlaying", "()Z"), {}},
        {method("pauseBackgroundMusic", "()V"), {}},
        {method("resumeBackgroundMusic", "()V"), {}},
        {method("stopBackgroundMusic", "()V"), {}},
        {method("preloadEffect", "(Ljava/lang/String;)V"), {"paraticle1.mp3"s}},
        {method("playEffect", "(Ljava/lang/String;Z)I"), {"paraticle1.mp3"s, true}},
        {method("stopEffect", "(I)V"), {7}},
        {method("pauseAllEffects", "()V"), {}},
        {method("resumeAllEffects", "()V"), {}},
        {method("stopAllEffects", "()V"), {}},
        {method("setEffectsVolume", "(F)V"), {1.0f}},
    };
    EXPECT_EQ(host->calls(), want);
    // Shows that each name and signature asked for was among those registered.
    EXPECT_TRUE(host->failedLookups().empty());
    // The streamed part runs only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(HostAudioTest, AHostWithoutTheSoundClassPlaysNothingAndSaysNothing) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setBackend(std::make_unique<eng::HostAudio>());
    audio.playBackgroundMusic("MAIN SCREEN.mp3", true);
    EXPECT_EQ(audio.playEffect("paraticle1.mp3", false), 0u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopAllEffects();
    EXPECT_TRUE(host->calls().empty());
    // One lookup per operation: two volumes from setBackend, then playBackgroundMusic, playEffect,
    // isBackgroundMusicPlaying and stopAllEffects.
    EXPECT_EQ(host->failedLookups().size(), 6u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(HostAudioTest, IdsTheHostCannotHaveGivenAreNeverSentBack) {
    addEveryMethod(-1, false);  // a host whose pool refused the sound
    eng::HostAudio audio;
    // The host's int -1 must come back as 0, the "no sound" id, and not wrap to 4294967295 in the
    // unsigned result.
    EXPECT_EQ(audio.playEffect("paraticle1.mp3", false), 0u);
    audio.stopEffect(0);
    // 0x80000000 is 2147483648, one more than the largest Java int, so no host could have returned
    // it as a positive id.
    audio.stopEffect(0x80000000u);
    EXPECT_TRUE(host->callsTo("stopEffect").empty());
    EXPECT_EQ(audio.playEffect("", false), 0u);
    audio.playBackgroundMusic("", true);
    // The one recorded call is the refused sound from the start of the test.
    EXPECT_EQ(host->callsTo("playEffect").size(), 1u) << "an empty name never reaches the host";
    EXPECT_TRUE(host->callsTo("playBackgroundMusic").empty());
    EXPECT_EQ(logLines.size(), 2u);
}

}  // namespace
