/*
 * Holds the one installed host bridge and guards the way to it. A call passes through signature
 * parsing, an argument check, the bridge itself and a check of the returned value, and a failure
 * at one of these steps gives an empty result. The bridge therefore sees only calls whose
 * arguments fit their signature.
 */
#include "platform/JniHelper.h"

#include "base/Log.h"
#include "platform/JniSignature.h"

namespace eng {
namespace {

std::unique_ptr<HostBridge>& current() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

bool matches(HostType type, const HostValue& value) {
    switch (type) {
        case HostType::Boolean: return std::holds_alternative<bool>(value);
        case HostType::Int: return std::holds_alternative<int>(value);
        case HostType::String: return std::holds_alternative<std::string>(value);
        case HostType::Float: return std::holds_alternative<float>(value);
        // Void and Object have no matching value, so a parameter or result of these types never
        // matches.
        default: return false;
    }
}

bool argumentsMatch(const JniSignature& sig, const std::vector<HostValue>& args) {
    if (sig.params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!matches(sig.params[i], args[i])) return false;
    }
    return true;
}

}  // namespace

// The previous bridge is destroyed here, so pointers got earlier from getHostBridge() dangle
// afterwards.
void JniHelper::setHostBridge(std::unique_ptr<HostBridge> bridge) { current() = std::move(bridge); }

HostBridge* JniHelper::getHostBridge() { return current().get(); }

bool JniHelper::hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature) {
    // The order matters: the bridge is tested before it is used, and a malformed signature never
    // reaches it.
    return current() && JniSignature::parse(signature) && current()->hasMethod({classPath, method, signature});
}

std::optional<HostValue> JniHelper::callStaticMethod(const std::string& classPath, const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<HostValue>& args) {
    const HostCall call{{classPath, method, signature}, args};
    const auto sig = JniSignature::parse(signature);
    if (!sig) {
        log("JniHelper: not calling %s: the signature cannot be used", describe(call).c_str());
        return std::nullopt;
    }
    if (!argumentsMatch(*sig, args)) {
        log("JniHelper: not calling %s: the arguments do not match the signature", describe(call).c_str());
        return std::nullopt;
    }
    // Tested after the signature and arguments, so a badly formed call is logged even with no host
    // installed.
    if (!current()) return std::nullopt;
    auto result = current()->callStatic(call.method, args);
    // An empty result passes through without a log line; a value returned for a void or object
    // method is dropped here.
    if (result && !matches(sig->result, *result)) {
        log("JniHelper: %s returned %s, not what its signature says; ignored", describe(call).c_str(),
            describe(*result).c_str());
        return std::nullopt;
    }
    return result;
}

}  // namespace eng
