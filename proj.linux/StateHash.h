#pragma once
// Fingerprints of a run's state for comparing runs: the scene tree as drawn, every sound
// call with its frame, and the store. Two runs with the same seed and the same touches
// must give the same three numbers, whatever the build.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioEngine.h"

namespace eng {
class KeyValueStore;
class Node;
}  // namespace eng

namespace runner {

/// FNV-1a, 64 bits.
class Fingerprint {
public:
    void add(const void* data, size_t size);
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    template <class T>
    void addValue(T value) {
        add(&value, sizeof value);
    }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

/// Every node under `root` in tree order: its class, tag, name, geometry, opacity,
/// visibility, colour, image and running action count.
uint64_t hashSceneTree(const eng::Node* root);
/// Keys and values, in key order.
uint64_t hashStore(const eng::KeyValueStore& store);

/// Passes every call on to the real back-end and folds it, with the frame it came on,
/// into a fingerprint.
class HashingAudio : public eng::AudioBackend {
public:
    HashingAudio(std::unique_ptr<eng::AudioBackend> inner, std::function<uint64_t()> frame)
        : m_inner(std::move(inner)), m_frame(std::move(frame)) {}

    uint64_t value() const { return m_print.value(); }
    uint64_t calls() const { return m_calls; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_inner->isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;

private:
    void note(const char* call, const std::string& file = {}, uint64_t extra = 0);

    std::unique_ptr<eng::AudioBackend> m_inner;
    std::function<uint64_t()> m_frame;
    Fingerprint m_print;
    uint64_t m_calls = 0;
};

}  // namespace runner
