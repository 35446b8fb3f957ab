#pragma once
// audio/host: sound on Android, played by the host app. Every call is handed over the host
// bridge (JniHelper) to static methods of the engine's Java sound class, which plays
// effects from a sound pool and the music from a media player; this side keeps no sound
// state of its own. The methods' names and signatures are listed with the host's other
// calls in proj.android/jni/HostGlue.h.
//
// File names are the game's content names ("paraticle1.mp3"), which the host finds among
// its assets. A host without one of these methods plays nothing for it, as with any
// missing host method. Main thread only, like every host call.

#include "audio/AudioEngine.h"

namespace eng {

class HostAudio : public AudioBackend {
public:
    static constexpr const char* kClass = "com/larkspur/engine/EngineAudio";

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
};

}  // namespace eng
