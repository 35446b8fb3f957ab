#pragma once
// Locale-independent conversions between floating-point numbers and their decimal text.
// They use the standard library's <charconv> where it converts floating-point numbers;
// where it does not (the web build's C++ library), a portable path gives the same
// results: fast_float reads, and the shortest text of a float is searched digit count by
// digit count.

#include <optional>
#include <string>
#include <string_view>

namespace eng::text {

/// Reads a decimal (or "inf"/"nan") number that fills all of `text`, as std::from_chars
/// does (no leading '+', no blanks); nullopt when `text` is not such a number or is out of
/// double range.
std::optional<double> parseDouble(std::string_view text);

/// The shortest decimal text that reads back as exactly `value` (a finite float); of the
/// shortest ones, the nearest to `value`. Same digits as std::to_chars(float).
std::string shortestText(float value);

/// The portable paths, always built so they can be checked against the standard ones.
std::optional<double> parseDoublePortable(std::string_view text);
std::string shortestTextPortable(float value);

}  // namespace eng::text
