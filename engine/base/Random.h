#pragma once
// The one source of randomness: uniform 32-bit numbers from a seedable generator.
// Seeded from the clock at start-up, or with a fixed seed for replays and tests.

#include <cstdint>

namespace eng {

/// A uniform 32-bit number.
uint32_t random32();
/// Restarts the sequence from `seed`.
void seedRandom(uint64_t seed);
/// Seeds from the clock.
void seedRandomFromClock();
/// Uniform integer in [low, high] (inclusive); returns `low` when high < low.
int randomInt(int low, int high);
/// Uniform float in [0, 1).
float random01();
/// Uniform float in [-1, 1).
float randomMinus1To1();

}  // namespace eng
