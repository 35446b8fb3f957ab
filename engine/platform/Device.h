#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Facts about the device the game runs on.
class Device {
public:
    using LanguageSource = std::function<std::string()>;

    /// The device language as two lower-case letters ("en", "fr", "ko"). In order: the
    /// override when one is set; else the first of LC_ALL, LC_MESSAGES and LANG that is
    /// set and not empty ("C" and "POSIX" mean "en"); else the host's answer; else "en".
    /// A source that names no two-letter language gives "en" with a log line.
    static std::string getLanguageCode();

    /// Fixes the language (the runner's `--lang`, tests); the code is read like a locale
    /// name, so "fr_FR" gives "fr". An empty code removes the override.
    static void setLanguageOverride(const std::string& code);
    /// Asked when the environment names no language (the host app on a phone).
    static void setHostLanguageSource(LanguageSource source);

    /// The two-letter language of a locale name such as "pt_BR.UTF-8", "de" or "en-GB";
    /// "en" for "C" and "POSIX"; nothing when the name does not start with a two-letter
    /// language ("", "fil_PH", "1x").
    static std::optional<std::string> languageOfLocale(std::string_view locale);
};

}  // namespace eng
