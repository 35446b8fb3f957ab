#pragma once

#include <memory>

#include "platform/HostBridge.h"

namespace eng {

/// The game's way to call the host app's static Java methods, by class path, method name
/// and JNI signature. Calls that cannot be made safely (a malformed signature, arguments
/// that do not match it) are refused with a log line; a method the host lacks is a silent
/// no-op. Main thread only.
class JniHelper {
public:
    /// Installs the host; nullptr means no host at all (every lookup fails, silently).
    static void setHostBridge(std::unique_ptr<HostBridge> bridge);
    static HostBridge* getHostBridge();

    static bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);
    /// Calls the method with `args` (bool, int or std::string, one per parameter of the
    /// signature). Returns the result of boolean, int and String methods; nothing for void
    /// and object methods, and when the call was not made.
    static std::optional<HostValue> callStaticMethod(const std::string& classPath, const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<HostValue>& args = {});
};

}  // namespace eng
