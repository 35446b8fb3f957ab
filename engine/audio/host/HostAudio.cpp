/*
 * Forwards each sound call to a static Java method through call(), which fixes the class name and
 * passes on the method, its JNI signature and the arguments. Calls that take a file name pass
 * named() first, so an empty name is logged and goes no further. Only playEffect() and
 * isBackgroundMusicPlaying() use the answer, and both turn a missing one into "nothing is
 * playing".
 */
#include "audio/host/HostAudio.h"

#include <limits>

#include "base/Log.h"
#include "platform/JniHelper.h"

namespace eng {
namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kFileAndLoop = "(Ljava/lang/String;Z)V";

std::optional<HostValue> call(const char* method, const char* signature, const std::vector<HostValue>& args = {}) {
    return JniHelper::callStaticMethod(HostAudio::kClass, method, signature, args);
}

/// An empty name would reach the host as a path to nothing; it is stopped here.
bool named(const std::string& file, const char* what) {
    if (!file.empty()) return true;
    log("HostAudio: %s without a file name; nothing played", what);
    return false;
}

}  // namespace

void HostAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (named(file, "background music")) call("playBackgroundMusic", kFileAndLoop, {file, loop});
}

void HostAudio::stopBackgroundMusic() { call("stopBackgroundMusic", kVoid); }

void HostAudio::pauseBackgroundMusic() { call("pauseBackgroundMusic", kVoid); }

void HostAudio::resumeBackgroundMusic() { call("resumeBackgroundMusic", kVoid); }

bool HostAudio::isBackgroundMusicPlaying() const {
    const auto playing = call("isBackgroundMusicPlaying", "()Z");
    // The signature's Z result has to arrive as a bool, because std::get throws on any other
    // alternative.
    return playing && std::get<bool>(*playing);
}

void HostAudio::setBackgroundMusicVolume(float volume) { call("setBackgroundMusicVolume", "(F)V", {volume}); }

unsigned HostAudio::playEffect(const std::string& file, bool loop) {
    if (!named(file, "an effect")) return 0;
    const auto id = call("playEffect", "(Ljava/lang/String;Z)I", {file, loop});
    if (!id) return 0;
    const int value = std::get<int>(*id);
    // Without the test, -1 would turn into the huge id 4294967295 and look like a started effect.
    return value > 0 ? static_cast<unsigned>(value) : 0;  // the host's "not played" may be negative
}

void HostAudio::stopEffect(unsigned id) {
    // Ids come from playEffect, so they fit a Java int; 0 and anything else were never played.
    if (id == 0 || id > static_cast<unsigned>(std::numeric_limits<int>::max())) return;
    // The range check above keeps this cast from changing the value.
    call("stopEffect", "(I)V", {static_cast<int>(id)});
}

void HostAudio::stopAllEffects() { call("stopAllEffects", kVoid); }

void HostAudio::pauseAllEffects() { call("pauseAllEffects", kVoid); }

void HostAudio::resumeAllEffects() { call("resumeAllEffects", kVoid); }

void HostAudio::setEffectsVolume(float volume) { call("setEffectsVolume", "(F)V", {volume}); }

void HostAudio::preloadEffect(const std::string& file) {
    if (named(file, "a preload")) call("preloadEffect", "(Ljava/lang/String;)V", {file});
}

}  // namespace eng
