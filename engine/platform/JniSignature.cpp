#include "platform/JniSignature.h"

namespace eng {
namespace {

/// A JNI type as read; primitives the bridge cannot carry (byte, char, short, long,
/// double) are told apart from objects so neither a parameter nor a result can be one.
/// Floats go in as parameters only.
enum class Read { Void, Boolean, Int, String, Object, Float, OtherPrimitive };

/// Reads one type at `pos`, moving past it; nothing when malformed.
std::optional<Read> readType(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    switch (text[pos++]) {
        case 'V': return Read::Void;
        case 'Z': return Read::Boolean;
        case 'I': return Read::Int;
        case 'F': return Read::Float;
        case 'B': case 'C': case 'S': case 'J': case 'D': return Read::OtherPrimitive;
        case '[': {
            while (pos < text.size() && text[pos] == '[') ++pos;
            const auto element = readType(text, pos);
            if (!element || *element == Read::Void) return std::nullopt;
            return Read::Object;
        }
        case 'L': {
            const size_t end = text.find(';', pos);
            if (end == std::string_view::npos || end == pos) return std::nullopt;
            const std::string_view name = text.substr(pos, end - pos);
            if (name.find_first_of("()[;.") != std::string_view::npos) return std::nullopt;
            pos = end + 1;
            return name == "java/lang/String" ? Read::String : Read::Object;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature sig;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        const auto type = readType(text, pos);
        if (!type) return std::nullopt;
        switch (*type) {
            case Read::Boolean: sig.params.push_back(HostType::Boolean); break;
            case Read::Int: sig.params.push_back(HostType::Int); break;
            case Read::String: sig.params.push_back(HostType::String); break;
            case Read::Float: sig.params.push_back(HostType::Float); break;
            default: return std::nullopt;  // void, objects and other primitives cannot be passed
        }
    }
    if (pos >= text.size()) return std::nullopt;  // no ')'
    ++pos;
    const auto result = readType(text, pos);
    if (!result || pos != text.size()) return std::nullopt;
    switch (*result) {
        case Read::Void: sig.result = HostType::Void; break;
        case Read::Boolean: sig.result = HostType::Boolean; break;
        case Read::Int: sig.result = HostType::Int; break;
        case Read::String: sig.result = HostType::String; break;
        case Read::Object: sig.result = HostType::Object; break;
        case Read::Float:
        case Read::OtherPrimitive: return std::nullopt;
    }
    return sig;
}

std::optional<HostValue> JniSignature::defaultResult() const {
    switch (result) {
        case HostType::Boolean: return HostValue(false);
        case HostType::Int: return HostValue(0);
        case HostType::String: return HostValue(std::string());
        default: return std::nullopt;
    }
}

}  // namespace eng
