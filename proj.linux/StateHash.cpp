/*
 * Boils a scene tree, a store and a stream of audio calls down to one 64-bit number each. The two
 * hash functions build a fresh Fingerprint per call, while HashingAudio keeps one running and adds
 * to it before it forwards a playback call. The results depend on the order and byte width of what
 * is added, so reordering steps or changing a field's type changes them.
 */
#include "StateHash.h"

#include <algorithm>
#include <typeinfo>
#include <variant>
#include <vector>

#include "render/Texture2D.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "storage/KeyValueStore.h"

namespace runner {

// The state carries over between calls with no boundary marked, which is why the string overload
// also hashes the closing zero byte: it keeps "ab", "c" apart from "a", "bc".
void Fingerprint::add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 0x100000001b3ull;
    }
}

namespace {

void hashNode(const eng::Node* node, Fingerprint& print) {
    print.add(typeid(*node).name());
    print.addValue(node->getTag());
    print.add(node->getName());
    // Floats go in bit for bit, with no tolerance, so even the smallest drift shows.
    for (float v : {node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(),
                    node->getRotation(), node->getAnchorPoint().x, node->getAnchorPoint().y,
                    node->getContentSize().width, node->getContentSize().height})
        print.addValue(v);
    print.addValue(node->getOpacity());
    print.addValue(node->isVisible());
    print.addValue(node->getZOrder());
    const eng::Color3B& c = node->getColor();
    print.addValue(c.r);
    print.addValue(c.g);
    print.addValue(c.b);
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node))
        print.add(sprite->getTexture() ? sprite->getTexture()->name() : std::string("-"));
    print.addValue(node->numberOfRunningActions());
    // The child count tells nesting apart: a parent with two children and a chain of three can
    // visit the same nodes in the same order.
    print.addValue(node->getChildrenCount());
    for (const eng::Node* child : node->getChildren()) hashNode(child, print);
}

}  // namespace

uint64_t hashSceneTree(const eng::Node* root) {
    Fingerprint print;
    if (root) hashNode(root, print);
    return print.value();
}

uint64_t hashStore(const eng::KeyValueStore& store) {
    std::vector<std::string> keys = store.keys();
    // Sorting removes any dependence on the order in which the store lists its keys.
    std::sort(keys.begin(), keys.end());
    Fingerprint print;
    for (const std::string& key : keys) {
        print.add(key);
        const std::optional<eng::StoreValue> value = store.get(key);
        if (!value) continue;
        // The type's index goes in first, so equal bytes held as different types still differ.
        print.addValue(value->index());
        std::visit(
            [&](const auto& v) {
                // A string object's own bytes can include a pointer that varies between runs, so
                // strings are hashed by their text.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) print.add(v);
                else print.addValue(v);
            },
            *value);
    }
    return print.value();
}

// Asks for the frame at the moment of the call, so the same sound one frame later changes the
// fingerprint.
void HashingAudio::note(const char* call, const std::string& file, uint64_t extra) {
    ++m_calls;
    m_print.addValue(m_frame());
    m_print.add(call);
    m_print.add(file);
    m_print.addValue(extra);
}

void HashingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    note("music", file, loop);
    m_inner->playBackgroundMusic(file, loop);
}
void HashingAudio::stopBackgroundMusic() {
    note("stop music");
    m_inner->stopBackgroundMusic();
}
void HashingAudio::pauseBackgroundMusic() {
    note("pause music");
    m_inner->pauseBackgroundMusic();
}
void HashingAudio::resumeBackgroundMusic() {
    note("resume music");
    m_inner->resumeBackgroundMusic();
}
// The volume is noted in whole thousandths, cut off rather than rounded (0.5 becomes 500); the
// back-end gets the full value.
void HashingAudio::setBackgroundMusicVolume(float volume) {
    note("music volume", {}, static_cast<uint64_t>(volume * 1000.0f));
    m_inner->setBackgroundMusicVolume(volume);
}
// The id an effect gets depends on the mixer's free channels, which depend on the sound
// thread's timing: it is passed on but not fingerprinted.
unsigned HashingAudio::playEffect(const std::string& file, bool loop) {
    note("effect", file, loop);
    return m_inner->playEffect(file, loop);
}
void HashingAudio::stopEffect(unsigned id) {
    note("stop effect");
    m_inner->stopEffect(id);
}
void HashingAudio::stopAllEffects() {
    note("stop effects");
    m_inner->stopAllEffects();
}
void HashingAudio::pauseAllEffects() {
    note("pause effects");
    m_inner->pauseAllEffects();
}
void HashingAudio::resumeAllEffects() {
    note("resume effects");
    m_inner->resumeAllEffects();
}
void HashingAudio::setEffectsVolume(float volume) {
    note("effects volume", {}, static_cast<uint64_t>(volume * 1000.0f));
    m_inner->setEffectsVolume(volume);
}
void HashingAudio::preloadEffect(const std::string& file) {
    note("preload", file);
    m_inner->preloadEffect(file);
}

}  // namespace runner
