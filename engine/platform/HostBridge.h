#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// A value passed to or returned by a host method: a Java boolean, int or String, or a
/// float (passed only: the sound volumes).
using HostValue = std::variant<bool, int, std::string, float>;

/// A static Java method of the host app: class path ("com/larkspur/jni/AndroidJNI"),
/// method name and JNI signature ("(Ljava/lang/String;)V").
struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    bool operator==(const HostMethod&) const = default;
};

/// One call made to the host.
struct HostCall {
    HostMethod method;
    std::vector<HostValue> args;
    bool operator==(const HostCall&) const = default;
};

/// A one-line text of a call for logs and traces: class.name(signature) followed by the
/// arguments, texts quoted with control characters escaped so a line stays one line.
std::string describe(const HostCall& call);
std::string describe(const HostValue& value);

/// What reaches the host app's static methods. `JniHelper` checks the signature and the
/// arguments before a call gets here, so a back-end may rely on them matching.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual bool hasMethod(const HostMethod& method) = 0;
    /// Looks the method up and calls it. A failed lookup does nothing (a JVM back-end
    /// clears the pending Java exception) and returns nothing; so do methods returning
    /// void or an object the game does not read. Boolean, int and String results come back.
    virtual std::optional<HostValue> callStatic(const HostMethod& method, const std::vector<HostValue>& args) = 0;
};

}  // namespace eng
