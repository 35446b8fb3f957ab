#pragma once

#include <functional>

#include "platform/HostBridge.h"

namespace eng {

/// The desktop's stand-in for the host app (the runner's `--host-trace`): it has every
/// method, writes one line per call it receives ("host call: <class>.<name><signature>
/// (<args>)"), and answers boolean, int and String methods with false, 0 and "".
class TraceHost : public HostBridge {
public:
    using Sink = std::function<void(const std::string& line)>;

    /// Lines go to `sink`, or to the engine log when none is given.
    explicit TraceHost(Sink sink = {});

    bool hasMethod(const HostMethod& method) override;
    std::optional<HostValue> callStatic(const HostMethod& method, const std::vector<HostValue>& args) override;

private:
    Sink m_sink;
};

}  // namespace eng
