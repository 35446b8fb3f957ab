#pragma once
// audio/sdl: the SDL_mixer sound back-end. Effects are decoded once into chunks cached by
// file name and mixed on their own channels; the background music is streamed from its
// file. MP3, OGG and WAV play. The device opens with the first sound asked for (or an
// early open()), so start-up and runs that play nothing never wait for it. With no sound
// device at all (a machine without one) it logs one line and every call does nothing;
// SDL's dummy driver counts as a device, which is how tests and CI run it.

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/AudioEngine.h"

namespace eng {

struct MixerLibrary;

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    /// The device's buffer: 512 frames at 44.1 kHz is 11.6 ms, the most a touch's sound
    /// waits to be heard (closing the device also waits about three buffers).
    static constexpr int kBufferFrames = 512;

    /// Opens nothing yet: see open().
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the default sound device unless that was tried already; every call that
    /// plays or preloads does it first. False when there is none (every call is then
    /// silent). Volumes set before it opens apply from the start.
    bool open();
    /// True once the device is open.
    bool isOpen() const { return m_open; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    /// Frees the effects neither sounding nor played or preloaded since the previous call.
    void releaseUnusedEffects() override;

    /// True while the effect with this id is still sounding (not finished, not stopped).
    bool isEffectPlaying(unsigned id) const;
    size_t cachedEffectCount() const { return m_chunks.size(); }
    /// The music file last started ("" when none).
    const std::string& musicFile() const { return m_musicFile; }

private:
    /// Full path of a sound file, or "" after logging it once as missing.
    std::string locate(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file);
    int channelOf(unsigned id) const;

    const MixerLibrary* m_mix = nullptr;  // SDL_mixer, once open() has loaded it
    bool m_tried = false;  // open() ran (opened or logged why not)
    bool m_open = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    struct Cached {
        Mix_Chunk* chunk;
        unsigned scene;  // the scene change count when it was last played or preloaded
    };
    std::unordered_map<std::string, Cached> m_chunks;
    unsigned m_scene = 0;
    std::unordered_set<std::string> m_reported;  // names already logged as missing or broken
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    std::vector<unsigned> m_channelIds;  // the effect id last started on each channel
    unsigned m_nextId = 1;
};

}  // namespace eng
