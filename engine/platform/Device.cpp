/*
 * Works out a two-letter language code from an override, the environment or a host callback, in
 * that order. The first source that holds text decides, even when its text is unusable: LC_ALL set
 * to "fil_PH" gives "en" without a look at LANG. The override and the callback share one settings
 * object, created on first use.
 */
#include "platform/Device.h"

#include <cstdlib>

#include "base/Log.h"

namespace eng {
namespace {

struct LanguageSettings {
    std::string override;
    Device::LanguageSource host;
};

LanguageSettings& settings() {
    static LanguageSettings s;
    return s;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char toLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// The code from one source, or "en" with a log line naming the source when it has none.
std::string codeFrom(const char* source, std::string_view value) {
    if (auto code = Device::languageOfLocale(value)) return *code;
    log("Device: %s \"%.*s\" names no two-letter language; using \"en\"", source,
        static_cast<int>(value.size()), value.data());
    return "en";
}

}  // namespace

std::optional<std::string> Device::languageOfLocale(std::string_view locale) {
    // Cutting the encoding and modifier lets "C.UTF-8" count as "C".
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return std::string("en");
    if (locale.size() < 2 || !isAsciiLetter(locale[0]) || !isAsciiLetter(locale[1])) return std::nullopt;
    // "fil_PH" is Filipino, not Finnish: the language part must be exactly two letters.
    if (locale.size() > 2 && locale.find_first_of("_-.@", 2) != 2) return std::nullopt;
    return std::string{toLower(locale[0]), toLower(locale[1])};
}

std::string Device::getLanguageCode() {
    const LanguageSettings& s = settings();
    if (!s.override.empty()) return codeFrom("language override", s.override);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return codeFrom(name, value);
    }
    // The callback runs on each request that gets this far; its answer is not cached.
    if (s.host) return codeFrom("the host's language", s.host());
    return "en";
}

void Device::setLanguageOverride(const std::string& code) { settings().override = code; }

void Device::setHostLanguageSource(LanguageSource source) { settings().host = std::move(source); }

}  // namespace eng
