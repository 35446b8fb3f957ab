#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/HostBridge.h"

namespace eng {

/// The kinds of value that cross the host bridge.
enum class HostType { Void, Boolean, Int, String, Object, Float };

/// A parsed JNI method signature, restricted to what the bridge can pass: boolean (Z),
/// int (I), float (F) and String parameters; a void, boolean, int, String or other object
/// result.
struct JniSignature {
    std::vector<HostType> params;
    HostType result = HostType::Void;

    /// What a host answers when it has nothing better: false, 0 or "" for boolean, int and
    /// String results; nothing for void and object results.
    std::optional<HostValue> defaultResult() const;

    /// Nothing for a malformed signature or one with parameters the bridge cannot pass
    /// (long, float, arrays, other objects).
    static std::optional<JniSignature> parse(std::string_view text);
};

}  // namespace eng
