// The audio front keeps volumes in 0..1 and hands every call to the back-end; the
// recording back-end answers what the game's sound tests ask: which effects played when,
// what the music is doing, and whether effects were silenced before a voice prompt.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/RecordingAudio.h"
#include "base/Log.h"

using eng::AudioEngine;
using eng::AudioOp;
using eng::AudioStamp;
using eng::RecordingAudio;

namespace {

// The audio front is tested through a recording back-end that takes the place of a device and
// notes each call with a frame and a time. `SetUp` attaches a fresh recorder to the shared engine
// and diverts the log, and `TearDown` undoes both. Tests make calls on `audio` and read the
// outcome from `rec`. Time stands still unless a test sets `now` or calls `nextFrame`, so calls
// made in a row share one frame.
struct AudioTest : ::testing::Test {
    // One instance serves the whole program, so anything a test leaves in it would reach the next
    // test.
    AudioEngine& audio = AudioEngine::instance();
    // Points to the recorder that the engine owns, so it is good only while that back-end stays
    // attached.
    RecordingAudio* rec = nullptr;
    // The recorder's clock reads this on each query, so a change here shows in the stamps of later
    // calls.
    AudioStamp now;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        audio.reset();
        auto backend = std::make_unique<RecordingAudio>();
        backend->setClock([this] { return now; });
        // The plain pointer has to be taken before the move, which leaves `backend` empty.
        rec = backend.get();
        audio.setBackend(std::move(backend));
        // Attaching a back-end may itself record calls, such as passing on the volumes, so the
        // list is emptied before the test begins.
        rec->clearCalls();
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        eng::setLogSink(previousSink);
        // The recorder's clock captures the fixture as well, and the engine lives longer than the
        // test.
        audio.reset();
    }
    void nextFrame() {
        // Frame and seconds move together, at 60 frames to the second.
        ++now.frame;
        now.seconds += 1.0 / 60.0;
    }
};

TEST_F(AudioTest, VolumesAreClampedRememberedAndPassedOn) {
    struct Case {
        float asked;
        float expected;
    };
    // Each row also tests the effects volume with 1 minus the value asked for, so 7 becomes -6 and
    // is held at 0, and minus infinity becomes infinity and is held at 1.
    const Case cases[] = {{0.2f, 0.2f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f},
                          {7.0f, 1.0f}, {-INFINITY, 0.0f}, {INFINITY, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(1.0f - c.asked);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(rec->musicVolume(), c.expected);
        EXPECT_EQ(audio.getEffectsVolume(), std::clamp(1.0f - c.asked, 0.0f, 1.0f));
        EXPECT_EQ(rec->effectsVolume(), audio.getEffectsVolume());
    }

    audio.setBackgroundMusicVolume(0.3f);
    // Clamping alone does not stop NaN, because each comparison with it is false. The value is
    // refused and the last good volume stays in place.
    audio.setBackgroundMusicVolume(NAN);
    audio.setEffectsVolume(NAN);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.3f);
    EXPECT_EQ(rec->musicVolume(), 0.3f) << "NaN never reaches the device";
    // One line for each of the two refused values, which also shows that the clamped values above
    // logged nothing.
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(AudioTest, ANewBackEndStartsAtTheRememberedVolumes) {
    audio.setBackend(nullptr);
    // With no back-end attached the volumes are still stored, ready for the next one.
    audio.setBackgroundMusicVolume(0.2f);
    audio.setEffectsVolume(0.0f);
    // The id 0 stands for an effect that did not start.
    EXPECT_EQ(audio.playEffect("tap.mp3"), 0u) << "no device: nothing plays";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopAllEffects();  // and nothing breaks

    auto backend = std::make_unique<RecordingAudio>();
    RecordingAudio* fresh = backend.get();
    // Attaching passes on both stored volumes, so a new device does not begin at its own defaults.
    audio.setBackend(std::move(backend));
    EXPECT_EQ(fresh->musicVolume(), 0.2f);
    EXPECT_EQ(fresh->effectsVolume(), 0.0f);
}

TEST_F(AudioTest, EveryCallReachesTheBackEndWithItsArguments) {
    struct Case {
        std::function<void()> call;
        AudioOp op;
        std::string file;
        bool loop;
    };
    // Music loops unless told otherwise, while an effect plays once unless asked to loop. Calls
    // that concern no single file are recorded with an empty name.
    const Case cases[] = {
        {[&] { audio.playBackgroundMusic("Title Music.mp3"); }, AudioOp::PlayMusic, "Title Music.mp3", true},
        {[&] { audio.playBackgroundMusic("once.mp3", false); }, AudioOp::PlayMusic, "once.mp3", false},
        {[&] { audio.pauseBackgroundMusic(); }, AudioOp::PauseMusic, "", false},
        {[&] { audio.resumeBackgroundMusic(); }, AudioOp::ResumeMusic, "", false},
        {[&] { audio.stopBackgroundMusic(); }, AudioOp::StopMusic, "", false},
        {[&] { audio.playEffect("clap sound.mp3"); }, AudioOp::PlayEffect, "clap sound.mp3", false},
        {[&] { audio.playEffect("water.mp3", true); }, AudioOp::PlayEffect, "water.mp3", true},
        {[&] { audio.stopAllEffects(); }, AudioOp::StopAllEffects, "", false},
        {[&] { audio.pauseAllEffects(); }, AudioOp::PauseAllEffects, "", false},
        {[&] { audio.resumeAllEffects(); }, AudioOp::ResumeAllEffects, "", false},
        {[&] { audio.preloadEffect("pop.mp3"); }, AudioOp::PreloadEffect, "pop.mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::toString(c.op));
        rec->clearCalls();
        c.call();
        // Exactly one record for each call means the front neither drops a call nor adds one. The
        // assert also guards the `[0]` below.
        ASSERT_EQ(rec->calls().size(), 1u);
        EXPECT_EQ(rec->calls()[0].op, c.op);
        EXPECT_EQ(rec->calls()[0].file, c.file);
        EXPECT_EQ(rec->calls()[0].loop, c.loop);
    }
    // `stopEffect` stays out of the table because it needs the id of an effect that is already
    // playing.
    const unsigned id = audio.playEffect("water.mp3", true);
    rec->clearCalls();
    audio.stopEffect(id);
    ASSERT_EQ(rec->calls().size(), 1u);
    EXPECT_EQ(rec->calls()[0].op, AudioOp::StopEffect);
    EXPECT_EQ(rec->calls()[0].id, id);
}

TEST_F(AudioTest, RecordingKnowsWhenEachEffectPlayed) {
    // The effects start in frames 10, 11 and 12. The list of calls becomes tap, stop, voice, tap,
    // with indices 0 to 3.
    now = {10, 10.0 / 60.0};
    audio.playEffect("tap.mp3");
    nextFrame();
    audio.stopAllEffects();
    audio.playEffect("Well done.mp3");
    nextFrame();
    audio.playEffect("tap.mp3");

    EXPECT_EQ(rec->effectsPlayed(), (std::vector<std::string>{"tap.mp3", "Well done.mp3", "tap.mp3"}));
    // The argument is the first frame to include, so the tap in frame 10 drops out.
    EXPECT_EQ(rec->effectsPlayed(11), (std::vector<std::string>{"Well done.mp3", "tap.mp3"}));
    EXPECT_EQ(rec->timesPlayed("tap.mp3"), 2);
    const auto well = rec->firstIndexOf(AudioOp::PlayEffect, "Well done.mp3");
    // The index is optional and empty when nothing matches, so it is checked before it is used.
    ASSERT_TRUE(well);
    EXPECT_EQ(rec->calls()[*well].at.frame, 11u);
    EXPECT_DOUBLE_EQ(rec->calls()[*well].at.seconds, 11.0 / 60.0);
    EXPECT_EQ(rec->lastIndexOf(AudioOp::PlayEffect, "tap.mp3"), rec->calls().size() - 1);
    // The stop is at index 1 and the voice at 2. They share a frame, so only their place in the
    // list shows which came first.
    EXPECT_LT(*rec->lastIndexOf(AudioOp::StopAllEffects), *well);
}

TEST_F(AudioTest, VoicePromptRuleNeedsAStopOfAllEffectsRightBeforeEachPlay) {
    struct Case {
        const char* what;
        std::function<void()> play;
        bool expected;
    };
    // A play passes when a stop of all effects came before it in the same frame with no other
    // effect started in between. Each play of the file has to pass, and a file that was never
    // played fails.
    const Case cases[] = {
        {"stop then play", [&] { audio.stopAllEffects(); audio.playEffect("voice.mp3"); }, true},
        {"volume between is fine",
         [&] { audio.stopAllEffects(); audio.setBackgroundMusicVolume(0.2f); audio.playEffect("voice.mp3"); }, true},
        {"never played", [&] { audio.stopAllEffects(); }, false},
        {"no stop", [&] { audio.playEffect("voice.mp3"); }, false},
        {"stop in an earlier frame", [&] { audio.stopAllEffects(); nextFrame(); audio.playEffect("voice.mp3"); }, false},
        {"another effect between",
         [&] { audio.stopAllEffects(); audio.playEffect("tap.mp3"); audio.playEffect("voice.mp3"); }, false},
        {"second play without a stop",
         [&] { audio.stopAllEffects(); audio.playEffect("voice.mp3"); nextFrame(); audio.playEffect("voice.mp3"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a stop or play left from the previous row could change the result of this
        // one.
        rec->clearCalls();
        c.play();
        EXPECT_EQ(rec->stoppedAllEffectsBeforeEachPlay("voice.mp3"), c.expected);
    }
}

TEST_F(AudioTest, RecordingTracksWhatIsHeardNow) {
    audio.playBackgroundMusic("Title Music.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec->music(), "Title Music.mp3");
    EXPECT_TRUE(rec->musicLoops());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping forgets the track, while pausing keeps it. That is why the resume below has nothing
    // to bring back.
    EXPECT_EQ(rec->music(), "");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resume does not restart stopped music";

    const unsigned water = audio.playEffect("water.mp3", true);
    const unsigned tap = audio.playEffect("tap.mp3");
    audio.playEffect("brush.mp3", true);
    EXPECT_NE(water, 0u);
    EXPECT_NE(water, tap);
    // Only looping effects are listed, in the order they were started. The tap plays once, so it
    // does not appear.
    EXPECT_EQ(rec->loopingEffects(), (std::vector<std::string>{"water.mp3", "brush.mp3"}));
    audio.stopEffect(water);
    EXPECT_EQ(rec->loopingEffects(), std::vector<std::string>{"brush.mp3"});
    // The caller passes only an id, and the recorder looks up the file name that belongs to it.
    EXPECT_EQ(rec->calls().back().file, "water.mp3") << "a stop names the effect it stopped";
    audio.stopAllEffects();
    EXPECT_TRUE(rec->loopingEffects().empty());
}

}  // namespace
