/*
 * Turns each host call into one line of text, then answers with the default value for the
 * signature's result type.
 */
#include "platform/TraceHost.h"

#include "base/Log.h"
#include "platform/JniSignature.h"

namespace eng {

TraceHost::TraceHost(Sink sink) : m_sink(std::move(sink)) {}

bool TraceHost::hasMethod(const HostMethod&) { return true; }

std::optional<HostValue> TraceHost::callStatic(const HostMethod& method, const std::vector<HostValue>& args) {
    const std::string line = "host call: " + describe(HostCall{method, args});
    if (m_sink) {
        m_sink(line);
    } else {
        log("%s", line.c_str());
    }
    // Parsed after the line is written, so a call with a malformed signature is still traced.
    const auto sig = JniSignature::parse(method.signature);
    return sig ? sig->defaultResult() : std::nullopt;
}

}  // namespace eng
