#pragma once
// Touches and back-key presses with the frame they happen on: what --replay reads, what
// --record writes, and what the autoplay scripts are made of.
//
// The text format, one event a line, frames counted from 0 at 60 frames a second and
// positions in design units (768 x 1024, y up):
//     FRAME down X Y [FINGER]
//     FRAME move X Y [FINGER]
//     FRAME up X Y [FINGER]
//     FRAME back
// FINGER tells fingers apart when several are down at once (0 to 9); without it the
// line is finger 0.
// `#` starts a comment; blank lines are ignored; frames never go backwards.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace runner {

struct InputEvent {
    enum class Kind { Down, Move, Up, Back };
    uint64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;  // design units; unused for Back
    int finger = 0;      // unused for Back

    bool operator==(const InputEvent&) const = default;
};

/// Parses a whole script. On the first malformed line returns false with `error` naming
/// the line ("line 3: ...").
bool parseInputScript(const std::string& text, std::vector<InputEvent>& events, std::string& error);

/// One event as a line of the format (no newline). Positions are written so that they
/// read back as the very same floats.
std::string formatInputEvent(const InputEvent& event);

/// Hands out a script's events frame by frame.
class InputScript {
public:
    static constexpr int kMaxFinger = 9;

    InputScript() = default;
    explicit InputScript(std::vector<InputEvent> events) : m_events(std::move(events)) {}

    /// Appends the events due on `frame` (and any overdue ones) to `out`.
    void takeDue(uint64_t frame, std::vector<InputEvent>& out);
    bool finished() const { return m_next >= m_events.size(); }
    bool empty() const { return m_events.empty(); }
    /// Frame of the last event (0 when empty).
    uint64_t lastFrame() const { return m_events.empty() ? 0 : m_events.back().frame; }

private:
    std::vector<InputEvent> m_events;
    size_t m_next = 0;
};

/// Writes events to a file as they happen (--record).
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Creates the file, starting with a comment line `header`; false when it cannot.
    bool open(const std::string& path, const std::string& header);
    bool isOpen() const { return m_file != nullptr; }
    void write(const InputEvent& event);

private:
    std::FILE* m_file = nullptr;
};

}  // namespace runner
