// The engine's own sine, cosine, arc tangent and power must stay as close to the C
// library's as a double allows (their point is that they give the same bits on every
// processor, which the arm64 stage checks), and handle the edges as the library does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Maths.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(Maths, SineAndCosineMatchTheLibraryOverManyTurns) {
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.00123456789;  // about +-247 radians, off any neat multiple of pi
        ASSERT_NEAR(eng::math::sin(x), std::sin(x), 2e-15) << x;
        ASSERT_NEAR(eng::math::cos(x), std::cos(x), 2e-15) << x;
    }
    // Far out, where whole turns are taken off first; and exactly on the quadrant edges.
    for (double x : {1e5, -3.5e6, 123456789.0, 4e9, kPi / 2, kPi, -kPi / 2, 3 * kPi / 4}) {
        EXPECT_NEAR(eng::math::sin(x), std::sin(x), 1e-6) << x;
        EXPECT_NEAR(eng::math::cos(x), std::cos(x), 1e-6) << x;
    }
    EXPECT_EQ(eng::math::sin(0.0), 0.0);
    EXPECT_EQ(eng::math::cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(eng::math::sin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(eng::math::cos(std::nan(""))));
}

TEST(Maths, ArcTangentMatchesTheLibraryInEveryQuadrant) {
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; ++j) {
            const double y = i * 0.37, x = j * 0.53;
            ASSERT_NEAR(eng::math::atan2(y, x), std::atan2(y, x), 2e-15) << y << " " << x;
        }
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double y, x; };
    for (Case c : {Case{0.0, 0.0}, Case{-0.0, 0.0}, Case{0.0, -0.0}, Case{-0.0, -0.0}, Case{0.0, -1.0},
                   Case{-0.0, -1.0}, Case{1.0, 0.0}, Case{-1.0, 0.0}, Case{inf, inf}, Case{-inf, -inf},
                   Case{1.0, inf}, Case{1.0, -inf}, Case{inf, 1.0}, Case{1e300, 1e-300}, Case{1e-300, 1e300}})
        EXPECT_DOUBLE_EQ(eng::math::atan2(c.y, c.x), std::atan2(c.y, c.x)) << c.y << " " << c.x;
    EXPECT_EQ(eng::math::atan2(0.0f, 1.0f), 0.0f);  // the float form, as particles and bones call it
}

TEST(Maths, PowerMatchesTheLibraryAndKeepsItsExactCases) {
    // The easing curves (2^(10 (t - 1)), t^rate) and the scroll view's glide (0.95^(dt * 60)).
    for (int i = 1; i <= 2000; ++i) {
        const double t = i / 2000.0;
        for (double rate : {0.5, 1.0 / 3.0, 2.0, 2.5, 3.0, 7.3}) ASSERT_NEAR(eng::math::pow(t, rate), std::pow(t, rate), 4e-15);
        const double e = 10.0 * (t - 1.0);
        ASSERT_NEAR(eng::math::pow(2.0, e) / std::pow(2.0, e), 1.0, 4e-15) << e;
        ASSERT_NEAR(eng::math::pow(0.95, t * 3.7) / std::pow(0.95, t * 3.7), 1.0, 4e-15);
    }
    EXPECT_EQ(eng::math::pow(2.0, -10.0), 1.0 / 1024.0);
    EXPECT_EQ(eng::math::pow(3.0, 4.0), 81.0);
    EXPECT_EQ(eng::math::pow(0.0, 0.0), 1.0);
    EXPECT_EQ(eng::math::pow(0.0, 2.5), 0.0);
    EXPECT_EQ(eng::math::pow(1.0, 1e300), 1.0);
    EXPECT_NEAR(eng::math::pow(1e10, 2.5) / std::pow(1e10, 2.5), 1.0, 1e-13);
    EXPECT_TRUE(std::isnan(eng::math::pow(std::nan(""), 2.0)));
}

}  // namespace
