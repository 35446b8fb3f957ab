#include "base/Maths.h"

#include <cmath>

namespace eng::math {

namespace {

constexpr double kPi = 3.141592653589793238;
constexpr double kHalfPi = 1.570796326794896619;
constexpr double kQuarterPi = 0.785398163397448310;
// pi / 2 in three parts, each exact in a double with room to spare, for the reduction.
constexpr double kHalfPi1 = 1.5707963267341256e+00;
constexpr double kHalfPi2 = 6.0771005065061922e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 0.693147180559945309417;

// Taylor series on |r| <= pi / 4: the first term left out is below 1e-19.
double sinKernel(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double series = 1.0;
    for (int n = 2; n <= 18; n += 2) {
        term *= -r2 / (n * (n + 1));
        series += term;
    }
    return r * series;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double series = 1.0;
    for (int n = 1; n <= 17; n += 2) {
        term *= -r2 / (n * (n + 1));
        series += term;
    }
    return series;
}

// x = quadrant * pi / 2 + r with |r| <= pi / 4 (a little more for huge x).
double reduce(double x, long long& quadrant) {
    if (std::fabs(x) > 1e9) x = std::fmod(x, 2.0 * kPi);  // fmod is exact; whole turns only
    const double k = std::nearbyint(x / kHalfPi);
    quadrant = static_cast<long long>(k);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan on [0, 1]: two halvings of the angle bring the argument under 0.2, where the
// series gains more than a decimal digit a term.
double atanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double power = t;
    double sum = t;
    for (int n = 3; n <= 31; n += 2) {
        power *= -t2;
        sum += power / n;
    }
    return 4.0 * sum;
}

// Natural logarithm of m in [sqrt(1/2), sqrt(2)] through s = (m - 1) / (m + 1).
double logNear1(double m) {
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double power = s;
    double sum = s;
    for (int n = 3; n <= 29; n += 2) {
        power *= s2;
        sum += power / n;
    }
    return 2.0 * sum;
}

double exp(double x) {
    if (x > 709.0) return HUGE_VAL;
    if (x < -745.0) return 0.0;
    const double k = std::nearbyint(x / kLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= 0.35
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 20; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double log(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // x = m * 2^exponent, m in [0.5, 1)
    if (m < 0.70710678118654752) {
        m *= 2.0;
        --exponent;
    }
    return exponent * kLn2Hi + (logNear1(m) + exponent * kLn2Lo);
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return std::nan("");
    long long q = 0;
    const double r = reduce(x, q);
    switch (q & 3) {
        case 0: return sinKernel(r);
        case 1: return cosKernel(r);
        case 2: return -sinKernel(r);
        default: return -cosKernel(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return std::nan("");
    long long q = 0;
    const double r = reduce(x, q);
    switch (q & 3) {
        case 0: return cosKernel(r);
        case 1: return -sinKernel(r);
        case 2: return -cosKernel(r);
        default: return sinKernel(r);
    }
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::nan("");
    if (y == 0.0 && x == 0.0) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    const double ax = std::fabs(x), ay = std::fabs(y);
    double angle = 0.0;
    if (std::isinf(ax) && std::isinf(ay)) {
        angle = kQuarterPi;
    } else if (ay <= ax) {
        angle = atanUnit(ay / ax);
    } else {
        angle = kHalfPi - atanUnit(ax / ay);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

double pow(double base, double exponent) {
    if (exponent == 0.0 || base == 1.0) return 1.0;
    if (std::isnan(base) || std::isnan(exponent)) return std::nan("");
    if (base < 0.0) return 0.0;
    if (base == 0.0) return exponent > 0.0 ? 0.0 : HUGE_VAL;
    if (std::isinf(base)) return exponent > 0.0 ? HUGE_VAL : 0.0;
    const double e = std::nearbyint(exponent);
    if (e == exponent && std::fabs(e) <= 64.0) {
        // Whole powers by squaring, as exact as the products allow (2^-10 included).
        double result = 1.0, square = base;
        for (long long n = static_cast<long long>(std::fabs(e)); n > 0; n >>= 1) {
            if (n & 1) result *= square;
            square *= square;
        }
        return e < 0.0 ? 1.0 / result : result;
    }
    return exp(exponent * log(base));
}

}  // namespace eng::math
