#include "platform/JniSignature.h"

namespace eng {
namespace {

/// Reads one type at `pos`, moving past it; nothing when malformed.
std::optional<HostType> readType(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const char c = text[pos++];
    switch (c) {
        case 'V': return HostType::Void;
        case 'Z': return HostType::Boolean;
        case 'I': return HostType::Int;
        case 'B': case 'C': case 'S': case 'J': case 'F': case 'D': return HostType::Object;  // unsupported primitive
        case '[': {
            while (pos < text.size() && text[pos] == '[') ++pos;
            if (!readType(text, pos)) return std::nullopt;
            return HostType::Object;
        }
        case 'L': {
            const size_t end = text.find(';', pos);
            if (end == std::string_view::npos || end == pos) return std::nullopt;
            const std::string_view name = text.substr(pos, end - pos);
            if (name.find_first_of("()[;.") != std::string_view::npos) return std::nullopt;
            pos = end + 1;
            return name == "java/lang/String" ? HostType::String : HostType::Object;
        }
        default: return std::nullopt;
    }
}

bool isPrimitiveWeCannotPass(char c) { return c == 'B' || c == 'C' || c == 'S' || c == 'J' || c == 'F' || c == 'D'; }

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature sig;
    size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        const auto type = readType(text, pos);
        if (!type || *type == HostType::Void || *type == HostType::Object) return std::nullopt;
        sig.params.push_back(*type);
    }
    if (pos >= text.size()) return std::nullopt;  // no ')'
    ++pos;
    if (pos >= text.size()) return std::nullopt;
    const char first = text[pos];
    const auto result = readType(text, pos);
    if (!result || pos != text.size() || isPrimitiveWeCannotPass(first)) return std::nullopt;
    sig.result = *result;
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
