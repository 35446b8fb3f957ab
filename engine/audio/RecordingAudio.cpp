/*
 * Backs the sound interface with a log in memory. Each play, stop, pause, resume, volume and
 * preload method goes through record(), which stamps and appends an entry, and most then update
 * the fields that say what sounds now. The query methods only read: the scans walk m_calls, while
 * loopingEffects() reads m_loops. The two are separate, so clearing the log changes what the scans
 * find but not the current music, volumes or loops.
 */
#include "audio/RecordingAudio.h"

namespace eng {

const char* toString(AudioOp op) {
    switch (op) {
        case AudioOp::PlayMusic: return "playBackgroundMusic";
        case AudioOp::StopMusic: return "stopBackgroundMusic";
        case AudioOp::PauseMusic: return "pauseBackgroundMusic";
        case AudioOp::ResumeMusic: return "resumeBackgroundMusic";
        case AudioOp::SetMusicVolume: return "setBackgroundMusicVolume";
        case AudioOp::PlayEffect: return "playEffect";
        case AudioOp::StopEffect: return "stopEffect";
        case AudioOp::StopAllEffects: return "stopAllEffects";
        case AudioOp::PauseAllEffects: return "pauseAllEffects";
        case AudioOp::ResumeAllEffects: return "resumeAllEffects";
        case AudioOp::SetEffectsVolume: return "setEffectsVolume";
        case AudioOp::PreloadEffect: return "preloadEffect";
    }
    return "?";
}

// The result points into m_calls, so callers fill in loop, id or volume at once. The next record()
// may move the vector's storage and leave an older reference dangling.
AudioCall& RecordingAudio::record(AudioOp op, std::string file) {
    AudioCall call;
    call.op = op;
    call.file = std::move(file);
    // Calling an empty std::function throws, so without a clock the stamp keeps its defaults.
    if (m_clock) call.at = m_clock();
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record(AudioOp::PlayMusic, file).loop = loop;
    m_music = file;
    m_musicLoops = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
}

void RecordingAudio::stopBackgroundMusic() {
    record(AudioOp::StopMusic);
    m_music.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    record(AudioOp::PauseMusic);
    // Copies the playing flag instead of setting true, so a pause with no music started leaves
    // nothing paused.
    m_musicPaused = m_musicPlaying;
}

void RecordingAudio::resumeBackgroundMusic() {
    record(AudioOp::ResumeMusic);
    m_musicPaused = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record(AudioOp::SetMusicVolume).volume = volume;
    m_musicVolume = volume;
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop) {
    const unsigned id = m_nextId++;
    AudioCall& call = record(AudioOp::PlayEffect, file);
    call.loop = loop;
    call.id = id;
    // Only loops are remembered, since a one-shot ends by itself and nothing here would report
    // that.
    if (loop) m_loops[id] = file;
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    auto it = m_loops.find(id);
    // An id that is not a running loop, such as a one-shot's, is still recorded, with an empty
    // file name. The name is copied into the entry before the erase below destroys the original.
    record(AudioOp::StopEffect, it != m_loops.end() ? it->second : std::string()).id = id;
    if (it != m_loops.end()) m_loops.erase(it);
}

void RecordingAudio::stopAllEffects() {
    record(AudioOp::StopAllEffects);
    m_loops.clear();
}

void RecordingAudio::pauseAllEffects() {
    record(AudioOp::PauseAllEffects);
    m_effectsPaused = true;
}

void RecordingAudio::resumeAllEffects() {
    record(AudioOp::ResumeAllEffects);
    m_effectsPaused = false;
}

void RecordingAudio::setEffectsVolume(float volume) {
    record(AudioOp::SetEffectsVolume).volume = volume;
    m_effectsVolume = volume;
}

void RecordingAudio::preloadEffect(const std::string& file) { record(AudioOp::PreloadEffect, file); }

std::vector<std::string> RecordingAudio::effectsPlayed(std::uint64_t sinceFrame) const {
    std::vector<std::string> files;
    for (const AudioCall& call : m_calls) {
        if (call.op == AudioOp::PlayEffect && call.at.frame >= sinceFrame) files.push_back(call.file);
    }
    return files;
}

int RecordingAudio::timesPlayed(const std::string& effectFile) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const AudioCall& call : m_calls) count += call.op == AudioOp::PlayEffect && call.file == effectFile;
    return count;
}

std::optional<size_t> RecordingAudio::firstIndexOf(AudioOp op, const std::string& file) const {
    for (size_t i = 0; i < m_calls.size(); ++i) {
        if (m_calls[i].op == op && (file.empty() || m_calls[i].file == file)) return i;
    }
    return std::nullopt;
}

std::optional<size_t> RecordingAudio::lastIndexOf(AudioOp op, const std::string& file) const {
    // Tests i before lowering it, so the unsigned index never wraps inside the loop: three calls
    // give 2, 1, 0, and an empty log ends at once.
    for (size_t i = m_calls.size(); i-- > 0;) {
        if (m_calls[i].op == op && (file.empty() || m_calls[i].file == file)) return i;
    }
    return std::nullopt;
}

bool RecordingAudio::stoppedAllEffectsBeforeEachPlay(const std::string& effectFile) const {
    bool played = false;
    for (size_t i = 0; i < m_calls.size(); ++i) {
        const AudioCall& play = m_calls[i];
        if (play.op != AudioOp::PlayEffect || play.file != effectFile) continue;
        played = true;
        bool stopped = false;
        // Walks back from the play until a stop, another effect or another frame decides. Stop,
        // preload, play "a" in frame 7 passes for "a"; stop, play "b", play "a" fails, because "b"
        // is met before the stop.
        for (size_t j = i; j-- > 0;) {
            const AudioCall& earlier = m_calls[j];
            if (earlier.at.frame != play.at.frame || earlier.op == AudioOp::PlayEffect) break;
            if (earlier.op == AudioOp::StopAllEffects) {
                stopped = true;
                break;
            }
        }
        if (!stopped) return false;
    }
    return played;
}

std::vector<std::string> RecordingAudio::loopingEffects() const {
    std::vector<std::string> files;
    // The map is sorted by id and ids are handed out rising, which gives start order.
    for (const auto& [id, file] : m_loops) files.push_back(file);
    return files;
}

}  // namespace eng
