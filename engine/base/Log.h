#pragma once
// The engine's log facility: printf-style lines without levels, sent to one pluggable sink
// (standard output by default; tests capture the lines).

#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

/// Formats one line printf-style and hands it to the sink (no trailing newline is added
/// to the text; the default sink writes it to standard output followed by a newline).
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/// Replaces the sink; an empty function restores the default one. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace eng
