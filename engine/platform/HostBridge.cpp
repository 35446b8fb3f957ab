/*
 * Formats host calls and their values as single-line text. A call is built from its method's parts
 * and each argument's own text, so a method "play" of class "a/B" with signature "(I)V" and
 * argument 3 reads a/B.play(I)V (3).
 */
#include "platform/HostBridge.h"

#include <cstdio>

namespace eng {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative, pass as control characters and be escaped.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

std::string describe(const HostValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char text[32];
        // The trailing f tells a float from an int: 1.0 prints as "1f", the int as "1".
        std::snprintf(text, sizeof text, "%gf", static_cast<double>(*f));
        return text;
    }
    return quoted(std::get<std::string>(value));
}

std::string describe(const HostCall& call) {
    std::string out = call.method.classPath + "." + call.method.name + call.method.signature + " (";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) out += ", ";
        out += describe(call.args[i]);
    }
    return out + ")";
}

}  // namespace eng
