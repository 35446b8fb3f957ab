/*
 * Formats printf-style text into one string and passes it to a single process-wide sink. Short
 * lines are formatted on the stack, longer ones a second time into a heap buffer of the right
 * size.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

void writeToStdout(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

LogSink& currentSink() {
    static LogSink sink = writeToStdout;
    return sink;
}

}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof small) {
        line.assign(small, static_cast<size_t>(needed));
    } else {
        std::vector<char> big(static_cast<size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(needed));
    }
    va_end(copy);
    currentSink()(line);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = currentSink();
    // The sink is never left empty, so log can call it without a check.
    currentSink() = sink ? std::move(sink) : LogSink(writeToStdout);
    return previous;
}

}  // namespace eng
