#pragma once
// audio: sound effects and background music. The game talks to `AudioEngine`, which hands
// every call to one back-end: SDL_mixer on real devices (audio/sdl), or a recording
// back-end in tests that keeps each call with its frame time. Depends on base only.

#include <memory>
#include <string>

namespace eng {

/// What a sound device must do. Effect ids are > 0; 0 means "not played".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1

    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual void preloadEffect(const std::string& file) = 0;
    /// Drops the decoded effects no channel is playing, so a scene's sounds do not stay
    /// in memory after it is gone (the next use decodes them again).
    virtual void releaseUnusedEffects() {}
};

/// The game's audio entry point (one per process).
class AudioEngine {
public:
    static AudioEngine& instance();

    /// Installs a back-end and hands it the current volumes; without one every call does
    /// nothing (volumes are still remembered).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return m_backend.get(); }
    /// Drops the back-end and sets both volumes back to 1 (tests start from here).
    void reset();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Clamped to 0..1; NaN is refused with a log line.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// Clamped to 0..1; NaN is refused with a log line.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void preloadEffect(const std::string& file);
    /// See AudioBackend::releaseUnusedEffects.
    void releaseUnusedEffects();

private:
    std::unique_ptr<AudioBackend> m_backend;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace eng
