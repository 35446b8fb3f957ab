/*
 * Turns the text of an input script into events and back, and plays or records them. Parsing stops
 * at the first bad line and insists that frames never decrease; the playback cursor relies on that
 * order. The recorder writes the lines the parser reads, so its files can be replayed.
 */
#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace runner {
namespace {

// The whole word must be digits: "12x" leaves characters over, "-1" has a sign that from_chars
// refuses for unsigned types, and a number too large for 64 bits reports an error.
bool toFrame(const std::string& word, uint64_t& frame) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, frame);
    return ec == std::errc() && ptr == end;
}

// from_chars also accepts "inf" and "nan", which isfinite turns away. It ignores the locale, so
// the decimal sign is a point everywhere.
bool toCoordinate(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool toKind(const std::string& word, InputEvent::Kind& kind) {
    if (word == "down") kind = InputEvent::Kind::Down;
    else if (word == "move") kind = InputEvent::Kind::Move;
    else if (word == "up") kind = InputEvent::Kind::Up;
    else if (word == "back") kind = InputEvent::Kind::Back;
    else return false;
    return true;
}

/// Why a line (comment already removed) is not an event, or "" when it is one.
std::string parseLine(const std::string& line, InputEvent& event) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return "an empty line";  // the caller skips blank lines; kept for safety
    if (!toFrame(words[0], event.frame)) return "\"" + words[0] + "\" is not a frame number";
    if (words.size() < 2) return "an event needs a kind after the frame (down, move, up or back)";
    if (!toKind(words[1], event.kind)) return "unknown event \"" + words[1] + "\" (expected down, move, up or back)";
    const bool back = event.kind == InputEvent::Kind::Back;
    // Counts the words, frame and kind included: "30 back" has 2, "30 down 384 512" has 4, and a
    // finger makes 5.
    if (back ? words.size() != 2 : words.size() != 4 && words.size() != 5)
        return back ? "\"back\" takes no position" : "\"" + words[1] + "\" needs X and Y (and at most a finger)";
    event.x = event.y = 0;
    event.finger = 0;
    if (!back && (!toCoordinate(words[2], event.x) || !toCoordinate(words[3], event.y)))
        return "X and Y must be numbers";
    uint64_t finger = 0;
    if (words.size() == 5 && (!toFrame(words[4], finger) || finger > InputScript::kMaxFinger))
        return "the finger must be a number from 0 to " + std::to_string(InputScript::kMaxFinger);
    event.finger = static_cast<int>(finger);
    return "";
}

}  // namespace

// `events` is cleared first; after a failure it holds the events before the bad line.
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error) {
    events.clear();
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines count too, so the number in the error matches a text editor's.
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Any whitespace-only line is blank (\v and \f too: the word split below skips them).
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
        InputEvent event;
        std::string why = parseLine(line, event);
        // Equal frames pass, so a down and an up may share one.
        if (why.empty() && !events.empty() && event.frame < events.back().frame)
            why = "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(events.back().frame);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        events.push_back(event);
    }
    return true;
}

std::string formatInputEvent(const InputEvent& event) {
    // Indexed by the enum's value, so the order must follow InputEvent::Kind.
    static const char* const kNames[] = {"down", "move", "up", "back"};
    std::string out = std::to_string(event.frame) + " " + kNames[static_cast<int>(event.kind)];
    if (event.kind != InputEvent::Kind::Back) {
        char buffer[64];
        for (float v : {event.x, event.y}) {
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest exact form
            out += ' ';
            out.append(buffer, ec == std::errc() ? ptr : buffer);
        }
        // Finger 0 is left out, as the parser assumes it: finger 0 at 100.5, 20 on frame 12 gives
        // "12 down 100.5 20", finger 2 adds " 2".
        if (event.finger != 0) out += ' ' + std::to_string(event.finger);
    }
    return out;
}

// Stops at the first event still to come. With events on frames 3, 3 and 7, frame 3 hands out two,
// frame 6 none and frame 7 the last.
void InputScript::takeDue(uint64_t frame, std::vector<InputEvent>& out) {
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) out.push_back(m_events[m_next++]);
}

InputRecorder::~InputRecorder() {
    if (m_file) std::fclose(m_file);
}

bool InputRecorder::open(const std::string& path, const std::string& header) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) return false;
    // Written as a `#` comment, so the parser skips it on replay.
    std::fprintf(m_file, "# %s\n", header.c_str());
    std::fflush(m_file);
    return true;
}

void InputRecorder::write(const InputEvent& event) {
    // Does nothing until a file is open, so callers need not ask whether recording is on.
    if (!m_file) return;
    std::fprintf(m_file, "%s\n", formatInputEvent(event).c_str());
    std::fflush(m_file);  // a session that ends abruptly keeps what it recorded
}

}  // namespace runner
