// The SDL_mixer back-end on real SDL_mixer with SDL's dummy sound driver (no sound card).

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sdl/MixerLibrary.h"
#include "audio/sdl/SdlAudio.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "support/TestImages.h"

namespace {

/// A mono 16-bit WAV of a sine tone.
std::string wavBytes(float seconds, float hz = 440.0f) {
    // At 22050 samples a second, 0.5 s gives 11025 samples and 5 s gives 110250.
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    std::string out;
    // WAV numbers are little-endian. Shifting the bytes out one by one gives that order on any
    // host: 0x0102 is written as 02 01.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto put16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff)); };
    out += "RIFF";
    // The RIFF size counts what follows it: 36 bytes of remaining header plus two bytes per
    // sample. For 0.5 s that is 36 + 22050 = 22086.
    put32(36 + samples * 2);
    out += "WAVEfmt ";
    // The 16 bytes of the fmt chunk, in fixed order: format 1 (PCM), one channel, sample rate,
    // bytes per second (44100), bytes per sample frame (2), bits per sample (16).
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(samples * 2);
    // The value goes through int16_t first, because converting a negative float straight to an
    // unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
    for (int i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(6.2831853f * hz * static_cast<float>(i) / rate))));
    return out;
}

class RealAudio_SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. The variable must
        // be set before a test opens the device, since SDL reads it then.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        m_dir.useAsContent();
        m_dir.writeFile("tone.wav", wavBytes(0.5f));
        m_dir.writeFile("long tone.wav", wavBytes(5.0f));
        // This file exists but cannot be decoded, which separates a decoding failure from a
        // missing file.
        m_dir.writeFile("broken.mp3", std::string(300, 'x'));
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    // The sink captures this, and the search paths belong to a shared FileUtils instance, so both
    // must be put back before the next test.
    void TearDown() override {
        eng::setLogSink({});
        eng::FileUtils::instance().setSearchPaths({"Resources"});
    }
    /// SDL_mixer as the back-end reaches it (opened at run time on the desktop).
    static const eng::MixerLibrary& mix() {
        std::string error;
        const eng::MixerLibrary* library = eng::mixerLibrary(error);
        EXPECT_NE(library, nullptr) << error;
        return *library;
    }
    // Counts lines, not occurrences: the comparison adds 0 or 1 per line, even if the text appears
    // twice in it.
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : m_log) n += line.find(text) != std::string::npos;
        return n;
    }

    test::TestImages m_dir;
    std::vector<std::string> m_log;
};

TEST_F(RealAudio_SdlAudio, EffectsPlayFromCachedChunksAndStopByIdOrAll) {
    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    // The five-second tone outlasts the checks below. The half-second one may end by itself, so
    // the test does not assert that c is playing.
    const unsigned a = audio.playEffect("long tone.wav", false);
    const unsigned b = audio.playEffect("long tone.wav", true);
    const unsigned c = audio.playEffect("tone.wav", false);
    EXPECT_GT(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.cachedEffectCount(), 2u);  // decoded once per file
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    // a and b share one decoded chunk, so stopping a must not touch the channel that plays b.
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.stopEffect(a);   // again: harmless
    audio.stopEffect(999); // never played: harmless

    audio.pauseAllEffects();
    // Channel -1 asks SDL_mixer for a count over its channels: b and c are paused, a was stopped
    // before.
    EXPECT_EQ(mix().Mix_Paused(-1), 2);
    audio.resumeAllEffects();
    EXPECT_EQ(mix().Mix_Paused(-1), 0);

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(b));
    EXPECT_FALSE(audio.isEffectPlaying(c));
    EXPECT_TRUE(m_log.empty());
}

// releaseUnusedEffects marks a scene change. A chunk survives it if it is still sounding or was
// preloaded or played since the previous call; otherwise it is freed.
TEST_F(RealAudio_SdlAudio, SceneChangesFreeEffectsNeitherSoundingNorUsedSinceThePreviousChange) {
    m_dir.writeFile("other.wav", wavBytes(0.5f));
    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.preloadEffect("tone.wav");                           // the first scene's sounds
    const unsigned looping = audio.playEffect("long tone.wav", true);
    audio.releaseUnusedEffects();                              // into the first scene: all in use
    EXPECT_EQ(audio.cachedEffectCount(), 2u);

    audio.preloadEffect("other.wav");                          // the next scene, built before it shows
    // Three chunks are cached here. other.wav was preloaded since the last change and long
    // tone.wav still loops, while tone.wav is neither, so two remain.
    audio.releaseUnusedEffects();
    EXPECT_EQ(audio.cachedEffectCount(), 2u) << "tone.wav went; the looping one still sounds";
    EXPECT_TRUE(audio.isEffectPlaying(looping));

    audio.playEffect("other.wav", false);                      // heard in that scene
    // With nothing sounding any more, only recent use can keep a chunk, and the looping tone was
    // started two changes ago.
    audio.stopAllEffects();
    audio.releaseUnusedEffects();
    EXPECT_EQ(audio.cachedEffectCount(), 1u) << "only other.wav, played since the previous change";
    // Nothing was used between these two calls, so the last chunk goes as well.
    audio.releaseUnusedEffects();
    EXPECT_EQ(audio.cachedEffectCount(), 0u);
    EXPECT_GT(audio.playEffect("tone.wav", false), 0u) << "a freed effect decodes again";
}

TEST_F(RealAudio_SdlAudio, AStoppedEffectsIdNeverStopsTheEffectThatReusedItsChannel) {
    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    const unsigned first = audio.playEffect("long tone.wav", false);
    audio.stopAllEffects();
    const unsigned second = audio.playEffect("long tone.wav", false);  // takes the freed channel
    // Both effects ran on the same channel. The old id has to be recognised as stale rather than
    // mapped to whatever that channel plays now.
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
}

TEST_F(RealAudio_SdlAudio, MissingAndBrokenSoundsLogOnceAndPlayNothing) {
    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(audio.playEffect("no such sound.mp3", false), 0u);
    // A failed name is remembered: two plays and a preload together log one line.
    EXPECT_EQ(audio.playEffect("no such sound.mp3", false), 0u);
    audio.preloadEffect("no such sound.mp3");
    // Here the file is found but decoding fails, and that result is remembered in the same way.
    EXPECT_EQ(audio.playEffect("broken.mp3", false), 0u);
    EXPECT_EQ(audio.playEffect("broken.mp3", false), 0u);
    audio.playBackgroundMusic("no music.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logged("sound not found: \"no such sound.mp3\""), 1u);
    EXPECT_EQ(logged("broken.mp3"), 1u);
    EXPECT_EQ(logged("no music.mp3"), 1u);
    // The total rules out extra lines with other wording. The call after it comes last so that
    // whatever it logs is not counted here.
    EXPECT_EQ(m_log.size(), 3u);
    EXPECT_EQ(audio.playEffect("../tone.wav", false), 0u);  // names never leave the content folders
}

TEST_F(RealAudio_SdlAudio, VolumesReachTheMixerAlsoWhenSetBeforeTheDeviceOpens) {
    eng::SdlAudio audio;
    // With no device open yet the values can only be stored; opening must then apply them.
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.25f);
    EXPECT_FALSE(audio.isOpen()) << "volumes alone open no device";
    ASSERT_GT(audio.playEffect("tone.wav", false), 0u) << "the first sound opens it";
    EXPECT_TRUE(audio.isOpen());
    // SDL_mixer volumes run from 0 to 128, and -1 reads without changing: 0.5 * 128 = 64.
    EXPECT_EQ(mix().Mix_VolumeMusic(-1), 64);
    // The last channel stands for the whole range, since a loop that ends too early would miss it:
    // 0.25 * 128 = 32.
    EXPECT_EQ(mix().Mix_Volume(eng::SdlAudio::kChannels - 1, -1), 32);

    audio.setBackgroundMusicVolume(0.3f);
    // 0.3 * 128 = 38.4, and the fraction is cut off.
    EXPECT_EQ(mix().Mix_VolumeMusic(-1), 38);
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(mix().Mix_Volume(0, -1), 0);
    audio.setEffectsVolume(2.0f);  // clamped
    EXPECT_EQ(mix().Mix_Volume(0, -1), MIX_MAX_VOLUME);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RealAudio_SdlAudio, TheDeviceOpensWithTheFirstSoundAskedFor) {
    // What needs no device leaves it closed; music and preloading open it like an effect.
    eng::SdlAudio idle;
    idle.stopAllEffects();
    idle.pauseAllEffects();
    idle.pauseBackgroundMusic();
    idle.stopEffect(1);
    idle.releaseUnusedEffects();
    EXPECT_FALSE(idle.isBackgroundMusicPlaying());
    EXPECT_FALSE(idle.isOpen());

    // A fresh SdlAudio per round starts closed, so the second opener cannot profit from the first.
    for (int opener = 0; opener < 2; ++opener) {
        eng::SdlAudio audio;
        if (opener == 0) {
            audio.preloadEffect("tone.wav");
            EXPECT_EQ(audio.cachedEffectCount(), 1u);
        } else {
            audio.playBackgroundMusic("long tone.wav", true);
            EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        }
        EXPECT_TRUE(audio.isOpen()) << "opener " << opener;
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RealAudio_SdlAudio, Mp3MusicStreamsLoopsPausesAndStops) {
    // The game's sounds are MP3; make one with lame (a test dependency of the project).
    const std::string wav = m_dir.path("long tone.wav");
    const std::string mp3 = m_dir.path("music.mp3");
    // The quotes are needed because the name of the source file contains a space.
    const std::string command = "lame --quiet '" + wav + "' '" + mp3 + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "lame is not installed";

    eng::SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "music.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("music.mp3", false);  // restarts in place of the old one
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Effects may be MP3 too.
    EXPECT_GT(audio.playEffect("music.mp3", false), 0u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(RealAudio_SdlAudio, WithoutAnySoundDeviceItLogsOnceAndStaysSilent) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may become invalid once setenv changes the variable.
    // Afterwards before serves only as a flag for whether it was set.
    const std::string saved = before ? before : "";
    // Overwrites this time, since SetUp has already given the variable a value.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the back-end before the driver variable is restored.
        eng::SdlAudio audio;
        EXPECT_EQ(audio.playEffect("tone.wav", false), 0u);
        EXPECT_FALSE(audio.isOpen());
        EXPECT_FALSE(audio.open()) << "tried once, not again";
        // Music is the third attempt to get a device, after the effect and open(). The failure is
        // remembered, so one log line covers them all.
        audio.playBackgroundMusic("tone.wav", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.setEffectsVolume(0.5f);
        audio.stopAllEffects();
        audio.pauseBackgroundMusic();
    }
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_EQ(logged("no sound device"), 1u);
}

}  // namespace
