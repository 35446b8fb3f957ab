/*
 * Plays the host from a list of registered methods and keeps what was asked of it. Each method's
 * result is fixed at registration, derived from its signature when none is given. A call then only
 * looks up the entry, and is filed as made or as failed depending on whether it finds one.
 */
#include "platform/RecordingHost.h"

#include <algorithm>

#include "platform/JniSignature.h"

namespace eng {

namespace {

// Empty for a signature that does not parse: such a method still exists for hasMethod and
// callStatic, but answers nothing.
std::optional<HostValue> defaultResult(const std::string& signature) {
    const auto sig = JniSignature::parse(signature);
    return sig ? sig->defaultResult() : std::nullopt;
}

}  // namespace

RecordingHost::RecordingHost(const std::vector<HostMethod>& methods) {
    for (const HostMethod& method : methods) addMethod(method);
}

void RecordingHost::addMethod(const HostMethod& method, std::optional<HostValue> result) {
    // Dropping an equal entry first keeps one per method, so adding it again replaces its result.
    removeMethod(method);
    m_methods.push_back({method, result ? std::move(result) : defaultResult(method.signature)});
}

void RecordingHost::removeMethod(const HostMethod& method) {
    std::erase_if(m_methods, [&](const Entry& e) { return e.method == method; });
}

// The pointer goes into m_methods, so adding or removing a method invalidates it.
const RecordingHost::Entry* RecordingHost::find(const HostMethod& method) const {
    auto it = std::find_if(m_methods.begin(), m_methods.end(), [&](const Entry& e) { return e.method == method; });
    return it == m_methods.end() ? nullptr : &*it;
}

bool RecordingHost::hasMethod(const HostMethod& method) { return find(method) != nullptr; }

std::optional<HostValue> RecordingHost::callStatic(const HostMethod& method, const std::vector<HostValue>& args) {
    const Entry* entry = find(method);
    if (!entry) {
        m_failed.push_back(method);
        return std::nullopt;
    }
    m_calls.push_back({method, args});
    return entry->result;
}

std::vector<HostCall> RecordingHost::callsTo(const std::string& name) const {
    std::vector<HostCall> out;
    for (const HostCall& call : m_calls) {
        if (call.method.name == name) out.push_back(call);
    }
    return out;
}

void RecordingHost::clearCalls() {
    m_calls.clear();
    m_failed.clear();
}

}  // namespace eng
