/*
 * Draws all numbers from one process-wide generator, which starts from a fixed state until it is
 * seeded. The same seed gives the same sequence.
 */
#include "base/Random.h"

#include <chrono>

namespace eng {
namespace {

// PCG32 (O'Neill): small state, good statistics, identical sequences on every platform.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by the top five bits of the old state; the mask turns a left shift by 32
        // into 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

    void seed(uint64_t s) {
        state = 0;
        inc = (0x14057b7ef767814fULL << 1u) | 1u;
        next();
        state += s;
        next();
    }
};

Pcg32& generator() {
    static Pcg32 g;
    return g;
}

}  // namespace

uint32_t random32() { return generator().next(); }

void seedRandom(uint64_t seed) { generator().seed(seed); }

void seedRandomFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    seedRandom(static_cast<uint64_t>(now));
}

int randomInt(int low, int high) {
    if (high <= low) return low;
    // Needs 64 bits, since the full int range has 2^32 values; 3 to 7 gives 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(random32() % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result stays below 1.
float random01() { return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f); }

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

}  // namespace eng
