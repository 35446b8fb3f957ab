#pragma once
// Sine, cosine, arc tangent and powers that give the same bits on every processor.
// The C library's versions differ in their last bits between amd64 (which even picks
// another version on processors with fused multiply-add) and arm64; a particle's angle,
// a bone's turn or an easing curve computed with them drifts apart, and a replay recorded
// on one device plays differently on another. These use only +, -, *, / and sqrt, which
// IEEE 754 rounds the same everywhere (the build turns off fused multiply-add). They are
// accurate to a few units in the last place of a double.

namespace eng::math {

double sin(double x);
double cos(double x);
/// The angle of (x, y) in radians, in [-pi, pi]; atan2(0, 0) is 0.
double atan2(double y, double x);
/// `base` to the power `exponent` for base >= 0 (0 for a negative base, 1 for exponent 0).
double pow(double base, double exponent);

inline float sin(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cos(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
inline float atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace eng::math
