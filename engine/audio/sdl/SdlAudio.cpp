/*
 * Plays sound effects and one piece of music through the SDL_mixer function table. The device is
 * opened by the first play or preload, and until then the stop, pause and volume calls leave the
 * mixer alone. An effect goes from its file name through locate() and a cache of decoded chunks to
 * a free channel, whose slot in m_channelIds then holds the id given to the caller. Music is
 * loaded afresh for each play. The scene number stamped on cached chunks lets
 * releaseUnusedEffects() tell recent sounds from old ones.
 */
#include "audio/sdl/SdlAudio.h"

#include "audio/sdl/MixerLibrary.h"

#include <SDL.h>

#include <algorithm>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace eng {
namespace {

// Adding 0.5 makes the cast round to nearest: with a maximum of 128, 0.7 gives 89.6, then 90.1, so
// 90 rather than 89.
int toMixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME) + 0.5f);
}

}  // namespace

SdlAudio::SdlAudio() = default;

bool SdlAudio::open() {
    // The first outcome stands: after a failure, later sounds return here without another attempt
    // or log line.
    if (m_tried) return m_open;
    m_tried = true;
    std::string why;
    m_mix = mixerLibrary(why);
    if (!m_mix) {
        log("no sound device: %s", why.c_str());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound device: %s", SDL_GetError());
        return false;
    }
    // Missing MP3 support is only logged, since the device can still play other formats.
    if ((m_mix->Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3) == 0) log("MP3 decoding not available: %s", SDL_GetError());
    if (m_mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        log("no sound device: %s", SDL_GetError());
        m_mix->Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_open = true;
    m_mix->Mix_AllocateChannels(kChannels);
    m_channelIds.assign(kChannels, 0);
    // Volumes set before the device was open were only stored, so they are applied now.
    m_mix->Mix_VolumeMusic(toMixerVolume(m_musicVolume));
    m_mix->Mix_Volume(-1, toMixerVolume(m_effectsVolume));
    return true;
}

SdlAudio::~SdlAudio() {
    if (!m_open) return;
    // Playback ends before the music and chunks are freed, because the mixer reads from them while
    // they sound.
    m_mix->Mix_HaltChannel(-1);
    m_mix->Mix_HaltMusic();
    if (m_music) m_mix->Mix_FreeMusic(m_music);
    for (auto& [name, cached] : m_chunks) m_mix->Mix_FreeChunk(cached.chunk);
    m_mix->Mix_CloseAudio();
    m_mix->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::locate(const std::string& file) {
    std::string path = FileUtils::instance().fullPathFor(file);
    if (path.empty()) {
        // insert() reports true only for a new name, so a missing file is logged once however
        // often it is played.
        if (m_reported.insert(file).second) log("sound not found: \"%s\"", file.c_str());
        return path;
    }
    // SDL_mixer reads a whole effect into memory: a huge file is refused before it starts.
    if (const std::string tooBig = FileUtils::sizeRefusal(path, FileSizeLimit::kSound); !tooBig.empty()) {
        if (m_reported.insert(file).second) log("sound is damaged: \"%s\" (%s)", file.c_str(), tooBig.c_str());
        return {};
    }
    return path;
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
    if (auto it = m_chunks.find(file); it != m_chunks.end()) {
        // Renewing the stamp on each use keeps the chunk through the next releaseUnusedEffects().
        it->second.scene = m_scene;
        return it->second.chunk;
    }
    // A file that has already failed is not searched for or decoded again.
    if (m_reported.count(file)) return nullptr;
    const std::string path = locate(file);
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = m_mix->Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (m_reported.insert(file).second) log("sound could not be decoded: \"%s\" (%s)", file.c_str(), SDL_GetError());
        return nullptr;
    }
    m_chunks.emplace(file, Cached{chunk, m_scene});
    return chunk;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open()) return;
    // The old music stops before the new file is looked up, so a missing file leaves silence.
    stopBackgroundMusic();
    const std::string path = locate(file);
    if (path.empty()) return;
    m_music = m_mix->Mix_LoadMUS(path.c_str());
    if (!m_music) {
        if (m_reported.insert(file).second) log("music could not be decoded: \"%s\" (%s)", file.c_str(), SDL_GetError());
        return;
    }
    m_musicFile = file;
    // SDL_mixer counts plays: -1 forever, 1 once.
    if (m_mix->Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) log("music could not start: \"%s\" (%s)", file.c_str(), SDL_GetError());
}

void SdlAudio::stopBackgroundMusic() {
    if (!m_open) return;
    m_mix->Mix_HaltMusic();
    if (m_music) m_mix->Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicFile.clear();
}

void SdlAudio::pauseBackgroundMusic() {
    if (m_open) m_mix->Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    if (m_open) m_mix->Mix_ResumeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    return m_open && m_mix->Mix_PlayingMusic() != 0 && m_mix->Mix_PausedMusic() == 0;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_open) m_mix->Mix_VolumeMusic(toMixerVolume(volume));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop) {
    if (!open()) return 0;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    // Here the count is of repeats, unlike for music: 0 plays once, -1 loops forever. Channel -1
    // picks the first free one.
    const int channel = m_mix->Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelIds.size())) return 0;  // every channel busy
    const unsigned id = m_nextId++;
    // When the counter wraps round it skips 0, which means "not played".
    if (m_nextId == 0) m_nextId = 1;
    m_channelIds[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudio::channelOf(unsigned id) const {
    // Slots that never carried an effect hold 0, so a search for 0 would wrongly match one.
    if (id == 0) return -1;
    auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    return it == m_channelIds.end() ? -1 : static_cast<int>(it - m_channelIds.begin());
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    const int channel = channelOf(id);
    // A slot keeps its id after the effect ends, so the mixer is asked as well. Before the device
    // opens there are no slots, and m_mix is not touched.
    return channel >= 0 && m_mix->Mix_Playing(channel) != 0;
}

void SdlAudio::stopEffect(unsigned id) {
    // A finished effect's channel may already carry a newer effect, which has another id.
    const int channel = channelOf(id);
    if (channel >= 0) m_mix->Mix_HaltChannel(channel);
}

void SdlAudio::stopAllEffects() {
    if (m_open) m_mix->Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    if (m_open) m_mix->Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (m_open) m_mix->Mix_Resume(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (m_open) m_mix->Mix_Volume(-1, toMixerVolume(volume));
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (open()) chunkFor(file);
}

void SdlAudio::releaseUnusedEffects() {
    if (!m_open) return;
    std::unordered_set<const Mix_Chunk*> sounding;
    for (int channel = 0; channel < kChannels; ++channel)
        if (m_mix->Mix_Playing(channel) || m_mix->Mix_Paused(channel)) sounding.insert(m_mix->Mix_GetChunk(channel));
    // Kept: what is sounding, and what was used since the last change (the scene just
    // built preloads its sounds before it replaces the old one).
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        // With m_scene at 3, a chunk stamped 3 stays, while a silent one stamped 2 is freed.
        if (it->second.scene == m_scene || sounding.count(it->second.chunk)) {
            ++it;
        } else {
            m_mix->Mix_FreeChunk(it->second.chunk);
            it = m_chunks.erase(it);
        }
    }
    // Chunks kept by their stamp now count as old, and go at the next call unless used again or
    // sounding.
    ++m_scene;
}

}  // namespace eng
