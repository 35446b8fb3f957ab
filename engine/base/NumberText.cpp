#include "base/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define BABY_HAVE_FAST_FLOAT 1
#endif

// The web build's C++ library (emscripten's libc++) has no floating-point <charconv>; every
// other build uses the standard one.
#if !defined(__EMSCRIPTEN__)
#define BABY_STD_FLOAT_CHARCONV 1
#endif

namespace eng::text {
namespace {

bool hasNonZeroDigitBeforeExponent(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') return false;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

bool namesInfinity(std::string_view text) {
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) == 'i' &&
            std::tolower(static_cast<unsigned char>(text[i + 1])) == 'n' &&
            std::tolower(static_cast<unsigned char>(text[i + 2])) == 'f')
            return true;
    return false;
}

/// `digits` x 10^`exponent` (digits without leading zeros; `exact` is the value itself) as
/// std::to_chars writes it: fixed or scientific, whichever is shorter, fixed on a tie.
std::string format(bool negative, std::string digits, int exponent, double exact) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= 0) {
        // A whole number is written with all its exact digits, not the shortest ones padded.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", exact);
        fixed = whole;
    } else if (-exponent < n) {
        fixed = digits.substr(0, static_cast<size_t>(n + exponent)) + "." + digits.substr(static_cast<size_t>(n + exponent));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - n), '0') + digits;
    }
    const int sciExponent = exponent + n - 1;
    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", sciExponent < 0 ? '-' : '+', std::abs(sciExponent));
    sci += tail;
    std::string out = negative ? "-" : "";
    out += sci.size() < fixed.size() ? sci : fixed;
    return out;
}

std::optional<float> readFloat(const std::string& text) {
#if BABY_HAVE_FAST_FLOAT
    float value = 0;
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
#else
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace

std::optional<double> parseDoublePortable(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
#if BABY_HAVE_FAST_FLOAT
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
#else
    // strtod also takes blanks, hexadecimal and a '+'; what it reads must be plain decimal.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
#endif
    // Out of range, as std::from_chars reports it.
    if (std::isinf(value) && !namesInfinity(text)) return std::nullopt;
    if (value == 0 && hasNonZeroDigitBeforeExponent(text)) return std::nullopt;
    return value;
}

std::string shortestTextPortable(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const bool negative = std::signbit(value);
    const double exact = std::fabs(static_cast<double>(value));
    if (exact == 0) return negative ? "-0" : "0";
    // The value's exact decimal expansion (a float has at most 112 significant digits).
    char expansion[160];
    std::snprintf(expansion, sizeof expansion, "%.120e", exact);
    const std::string all = expansion;
    const size_t e = all.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (all[i] != '.') digits += all[i];
    const int leadExponent = std::atoi(all.c_str() + e + 1);
    // For each digit count, the two decimals around the value (its first digits cut there,
    // and one more in the last place): of those that read back, the nearer; on a tie, the
    // even one.
    for (int precision = 1; precision <= 9; ++precision) {
        const long long below = std::atoll(digits.substr(0, static_cast<size_t>(precision)).c_str());
        const std::string rest = digits.substr(static_cast<size_t>(precision));
        const int exponent = leadExponent - (precision - 1);
        auto readsBack = [&](long long candidate) {
            if (candidate <= 0) return false;
            const auto back = readFloat(std::to_string(candidate) + "e" + std::to_string(exponent));
            return back && *back == static_cast<float>(exact);
        };
        const bool belowOk = readsBack(below), aboveOk = readsBack(below + 1);
        if (!belowOk && !aboveOk) continue;
        long long pick = belowOk ? below : below + 1;
        if (belowOk && aboveOk) {
            // Compare the cut-off part with one half.
            const size_t firstNonZero = rest.find_first_not_of('0', 1);
            const int order = rest[0] != '5' ? (rest[0] < '5' ? -1 : 1) : (firstNonZero == std::string::npos ? 0 : 1);
            if (order > 0 || (order == 0 && below % 2 == 1)) pick = below + 1;
        }
        return format(negative, std::to_string(pick), exponent, exact);
    }
    // Nine significant digits always read back; not reached.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::optional<double> parseDouble(std::string_view text) {
#if BABY_STD_FLOAT_CHARCONV
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return parseDoublePortable(text);
#endif
}

std::string shortestText(float value) {
#if BABY_STD_FLOAT_CHARCONV
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
#else
    return shortestTextPortable(value);
#endif
}

}  // namespace eng::text
