/*
 * Turns property-list XML into a flat key-to-value map. Parsing checks the root element and its
 * first child element, then walks the dictionary as key and value pairs, turning each value
 * element into a typed entry. Structural errors end the whole parse with a reason in `error`,
 * while a value that cannot be used is still stored, so the reader of that key decides what to do.
 */
#include "particles/PropertyList.h"

#include <cmath>
#include <cstring>

#include <pugixml.hpp>

#include "base/NumberText.h"

namespace eng {
namespace {

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Locale-independent, whole-string, finite numbers only.
std::optional<double> parseNumber(std::string_view text) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    const std::optional<double> value = text::parseDouble(s);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

PlistValue readValue(const pugi::xml_node& node) {
    PlistValue value;
    value.element = node.name();
    const std::string_view name = node.name();
    if (name == "real" || name == "integer") {
        value.text = node.child_value();
        // Text that is no finite number leaves the kind at Other but stays in `text`, so an error
        // message can quote it.
        if (auto number = parseNumber(value.text)) {
            value.kind = PlistValue::Kind::Number;
            value.number = *number;
        }
    } else if (name == "string") {
        value.kind = PlistValue::Kind::String;
        value.text = node.child_value();
    } else if (name == "true" || name == "false") {
        value.kind = PlistValue::Kind::Bool;
        value.flag = name == "true";
    }
    return value;
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    // No DOCTYPE processing and no entity expansion beyond XML's own five.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    const pugi::xml_node plist = doc.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        error = "not a property list (root element <" + std::string(plist.name()) + ">)";
        return std::nullopt;
    }
    pugi::xml_node dict = plist.first_child();
    while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
    if (!dict || std::strcmp(dict.name(), "dict") != 0) {
        error = "the property list does not hold a dictionary";
        return std::nullopt;
    }

    PropertyList list;
    pugi::xml_node node = dict.first_child();
    // Returns its argument when that is already an element, so callers pass the next sibling to
    // move on.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    for (node = nextElement(node); node; node = nextElement(node.next_sibling())) {
        if (std::strcmp(node.name(), "key") != 0) {
            error = "dictionary entry <" + std::string(node.name()) + "> where a <key> belongs";
            return std::nullopt;
        }
        const std::string key = std::string(trimmed(node.child_value()));
        const pugi::xml_node valueNode = nextElement(node.next_sibling());
        // Two keys in a row mean the first lacks a value: <key>a</key><key>b</key> fails naming
        // "a".
        if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
            error = "key \"" + key + "\" has no value";
            return std::nullopt;
        }
        list.m_values[key] = readValue(valueNode);  // a repeated key: the last one wins
        // Stepping onto the value makes the loop's own advance land on the following key.
        node = valueNode;
    }
    return list;
}

const PlistValue* PropertyList::find(const std::string& key) const {
    // The result points into this list's map, so it must not outlive the list.
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

}  // namespace eng
