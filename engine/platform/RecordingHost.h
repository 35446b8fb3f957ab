#pragma once

#include <optional>

#include "platform/HostBridge.h"

namespace eng {

/// A host app for tests: a table of the static methods it has, and every call made to
/// them with its arguments. A call to a method not in the table does nothing and is kept
/// only as a failed lookup.
class RecordingHost : public HostBridge {
public:
    RecordingHost() = default;
    explicit RecordingHost(const std::vector<HostMethod>& methods);

    /// Adds a method the host has. `result` is what each call returns; without one,
    /// boolean, int and String methods return false, 0 and "".
    void addMethod(const HostMethod& method, std::optional<HostValue> result = std::nullopt);
    void removeMethod(const HostMethod& method);

    bool hasMethod(const HostMethod& method) override;
    std::optional<HostValue> callStatic(const HostMethod& method, const std::vector<HostValue>& args) override;

    const std::vector<HostCall>& calls() const { return m_calls; }
    /// Calls of the method named `name` (any class, any signature), in order.
    std::vector<HostCall> callsTo(const std::string& name) const;
    const std::vector<HostMethod>& failedLookups() const { return m_failed; }
    void clearCalls();

private:
    struct Entry {
        HostMethod method;
        std::optional<HostValue> result;
    };
    const Entry* find(const HostMethod& method) const;

    std::vector<Entry> m_methods;
    std::vector<HostCall> m_calls;
    std::vector<HostMethod> m_failed;
};

}  // namespace eng
