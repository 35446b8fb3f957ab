// Replay files are the person's own text: any bytes must parse or name the bad line, never
// crash; what parses writes back as lines that parse to the very same events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<runner::InputEvent> events;
    std::string error;
    if (!runner::parseInputScript(text, events, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    std::string written;
    for (const runner::InputEvent& event : events) written += runner::formatInputEvent(event) + "\n";
    std::vector<runner::InputEvent> again;
    if (!runner::parseInputScript(written, again, error) || again != events) std::abort();
    return 0;
}
