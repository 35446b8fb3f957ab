// The portable number conversions (used where the C++ library lacks floating-point
// <charconv>, as in the web build) must give what the standard ones give here: the store
// file and the particle descriptions read and write the same on every build.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "base/NumberText.h"

namespace {

std::string standardShortest(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

float fromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberText, PortableShortestTextMatchesTheStandardLibrary) {
    const float table[] = {0.92f, 1.0f, 0.1f, 0.3f, 100.0f, 1e10f, 1e-10f, 123456.0f, 1234567.0f, 12345678.0f,
                           3.4028235e38f, std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                           -2.5f, 0.0f, -0.0f, 9.999999e-5f, 0.0001f, 16777216.0f, 33554432.0f, 8.589973e9f,
                           // Powers of two, where the rounding interval is lopsided.
                           std::ldexp(1.0f, 90), std::ldexp(1.0f, -90), std::ldexp(1.0f, 24), std::ldexp(1.0f, -126)};
    for (float value : table) EXPECT_EQ(eng::text::shortestTextPortable(value), standardShortest(value)) << value;

    // Every power of two, then a spread of bit patterns across the whole float range.
    for (int e = -149; e <= 127; ++e) {
        const float value = std::ldexp(1.0f, e);
        ASSERT_EQ(eng::text::shortestTextPortable(value), standardShortest(value)) << e;
    }
    std::mt19937 random(20261224);
    for (int i = 0; i < 30000; ++i) {
        const float value = fromBits(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(eng::text::shortestTextPortable(value), standardShortest(value)) << value;
    }
}

TEST(NumberText, PortableShortestTextWidensToTheSameDouble) {
    // What the store keeps: the shortest text read as a double.
    for (float value : {0.92f, 0.7f, 1.0f / 3.0f, 1e-7f}) {
        const auto portable = eng::text::parseDoublePortable(eng::text::shortestTextPortable(value));
        const auto standard = eng::text::parseDouble(eng::text::shortestText(value));
        ASSERT_TRUE(portable && standard);
        EXPECT_EQ(*portable, *standard);
        EXPECT_EQ(static_cast<float>(*portable), value);
    }
    EXPECT_EQ(eng::text::shortestText(0.92f), "0.92");
}

TEST(NumberText, PortableReadingMatchesTheStandardLibrary) {
    const char* const table[] = {"0", "1", "-1", "0.92", "1e10", "1E-10", "3.4028235e+38", "1.7976931348623157e308",
                                 "4.9e-324", ".5", "5.", "0x10", "1e", "e5", "", "-", "+1", " 1", "1 ", "1.5.2", "abc",
                                 "nan", "inf", "-inf", "infinity", "1e400", "123456789012345678901234567890",
                                 "0.1000000000000000055511151231257827021181583404541015625"};
    for (const char* text : table) {
        const std::string_view view(text);
        double standard = 0;
        const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), standard);
        const bool standardOk = ec == std::errc() && end == view.data() + view.size();
        const auto portable = eng::text::parseDoublePortable(view);
        ASSERT_EQ(portable.has_value(), standardOk) << '"' << text << '"';
        if (!standardOk) continue;
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(*portable)) << text;
        } else {
            EXPECT_EQ(*portable, standard) << text;
        }
    }
}

}  // namespace
