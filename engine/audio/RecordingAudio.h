#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"

namespace eng {

/// The kinds of call a sound back-end receives.
enum class AudioOp {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
    PreloadEffect,
};

const char* toString(AudioOp op);

/// When a call happened: the frame number and the game time in seconds.
struct AudioStamp {
    std::uint64_t frame = 0;
    double seconds = 0.0;
};

/// One recorded call with its arguments.
struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string file;    // the music or effect file, for calls that name one
    bool loop = false;   // PlayMusic, PlayEffect
    unsigned id = 0;     // the id PlayEffect returned, or the id StopEffect was given
    float volume = 0.0f; // SetMusicVolume, SetEffectsVolume (as received, already clamped)
    AudioStamp at;
};

/// A silent back-end for tests: it keeps every call in order with the time it happened
/// (read from a clock the test sets, usually the director's frame count and time) and
/// tracks what a listener would hear now: the music, its volume, the looping effects.
class RecordingAudio : public AudioBackend {
public:
    using Clock = std::function<AudioStamp()>;

    /// Without a clock every call is stamped frame 0, time 0.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    /// True while music was started and is neither stopped nor paused.
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    /// Returns ids 1, 2, 3... in call order.
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;

    // --- the calls ---------------------------------------------------------------------
    const std::vector<AudioCall>& calls() const { return m_calls; }
    /// Forgets the recorded calls (the current music and volumes stay).
    void clearCalls() { m_calls.clear(); }
    /// Effect files played, in order, from calls stamped at `sinceFrame` or later.
    std::vector<std::string> effectsPlayed(std::uint64_t sinceFrame = 0) const;
    int timesPlayed(const std::string& effectFile) const;
    /// Index in `calls()` of the first / last call of `op` (naming `file`, when given).
    std::optional<size_t> firstIndexOf(AudioOp op, const std::string& file = {}) const;
    std::optional<size_t> lastIndexOf(AudioOp op, const std::string& file = {}) const;
    /// True when `effectFile` was played at least once and every play of it came after a
    /// stopAllEffects in the same frame with no other effect started in between (how
    /// voice prompts are played: silence the effects, then speak).
    bool stoppedAllEffectsBeforeEachPlay(const std::string& effectFile) const;

    // --- what is heard now -------------------------------------------------------------
    const std::string& music() const { return m_music; }
    bool musicLoops() const { return m_musicLoops; }
    bool isMusicPaused() const { return m_musicPaused; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }
    bool effectsPaused() const { return m_effectsPaused; }
    /// Files of looping effects started and not stopped yet, in start order.
    std::vector<std::string> loopingEffects() const;

private:
    AudioCall& record(AudioOp op, std::string file = {});

    Clock m_clock;
    std::vector<AudioCall> m_calls;
    std::string m_music;
    bool m_musicLoops = false;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_effectsPaused = false;
    unsigned m_nextId = 1;
    std::map<unsigned, std::string> m_loops;  // id -> file of running looped effects
};

}  // namespace eng
