#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

/// One value of a property-list dictionary, as far as a particle description needs it.
struct PlistValue {
    enum class Kind { Number, String, Bool, Other };
    Kind kind = Kind::Other;
    double number = 0;  // Number: <real> or <integer>
    bool flag = false;  // Bool: <true/> or <false/>
    std::string text;   // String; for Other, the raw text (for error messages)
    std::string element;  // the value's element name ("real", "string", "array", ...)
};

/// The top-level dictionary of an Apple XML property list (`<plist><dict>…</dict></plist>`).
/// Only flat values are read; nested arrays and dictionaries are kept as `Other`.
class PropertyList {
public:
    /// Parses XML text. On failure returns nothing and sets `error` to a short reason.
    static std::optional<PropertyList> parse(std::string_view xml, std::string& error);

    /// The value stored under `key`, or nullptr when the key is absent.
    const PlistValue* find(const std::string& key) const;
    size_t size() const { return m_values.size(); }

private:
    std::unordered_map<std::string, PlistValue> m_values;
};

}  // namespace eng
