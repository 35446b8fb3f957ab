/*
 * Forwards the game's sound calls to the installed back-end and turns them into no-ops when there
 * is none. The two volumes are also kept here, so they outlive a change of back-end and are handed
 * to the next one in setBackend.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Log.h"

namespace eng {
namespace {

/// The volume to use, or nothing for NaN (which no device should be handed).
std::optional<float> clampedVolume(float volume, const char* which) {
    // Has to come before the clamp: comparisons with NaN are false, so std::clamp would pass it
    // through. Infinities need no such check, as they clamp to 0 or 1.
    if (std::isnan(volume)) {
        log("AudioEngine: %s volume NaN ignored", which);
        return std::nullopt;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    // Built on the first call and shared by every caller after that.
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Destroys the previous back-end before the new one receives its volumes. A null pointer is
    // accepted and leaves the engine without one.
    m_backend = std::move(backend);
    if (m_backend) {
        m_backend->setBackgroundMusicVolume(m_musicVolume);
        m_backend->setEffectsVolume(m_effectsVolume);
    }
}

void AudioEngine::reset() {
    m_backend.reset();
    // The volumes live in the engine, not the back-end, so dropping the back-end alone would carry
    // them over to the next one.
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (m_backend) m_backend->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (m_backend) m_backend->stopBackgroundMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_backend) m_backend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (m_backend) m_backend->resumeBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend && m_backend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    const auto clamped = clampedVolume(volume, "music");
    if (!clamped) return;
    // Stored before the back-end is checked, so a volume set while none is installed still takes
    // effect later.
    m_musicVolume = *clamped;
    if (m_backend) m_backend->setBackgroundMusicVolume(m_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    return m_backend ? m_backend->playEffect(file, loop) : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    if (m_backend) m_backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    if (m_backend) m_backend->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    if (m_backend) m_backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    if (m_backend) m_backend->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    const auto clamped = clampedVolume(volume, "effects");
    if (!clamped) return;
    m_effectsVolume = *clamped;
    if (m_backend) m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (m_backend) m_backend->preloadEffect(file);
}

void AudioEngine::releaseUnusedEffects() {
    if (m_backend) m_backend->releaseUnusedEffects();
}

}  // namespace eng
