// The particle simulation as plain data: how many particles are born over time, when
// emission ends, reset and stop, and how particles move, colour, grow and turn over life.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "particles/ParticleEmitter.h"

using eng::EmitterMode;
using eng::ParticleDescription;
using eng::ParticleEmitter;
using eng::Vec2;

namespace {

// Steps ParticleEmitter at a fixed 60 frames per second and reads back its counters and live
// particles; nothing is drawn. Descriptions start from still() or single(), so each test sets just
// the fields it is about, and run() turns seconds into whole steps. Tests of motion call update()
// once before run(), because a particle is born at its source in that step and moves only from the
// next one. Random draws come from a shared generator, so tests that depend on particular values
// seed it before the emitter takes its first step.
constexpr float kFrame = 1.0f / 60.0f;

void run(ParticleEmitter& e, float seconds) {
    // Rounded, not truncated: the float quotient can land just below a whole number and would lose
    // a step. For 0.05 s this gives 3 steps, for 0.7 s 42.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) e.update(kFrame);
}

// A still, steady emitter: no variance, no motion, so counts and values are exact.
ParticleDescription still(int maxParticles, float lifespan, float duration = -1) {
    ParticleDescription d;
    d.maxParticles = maxParticles;
    d.lifespan = lifespan;
    // A negative duration means emission without end.
    d.duration = duration;
    return d;
}

// One long-lived particle, born on the first step.
ParticleDescription single(float lifespan = 10.0f) {
    ParticleDescription d = still(1, lifespan);
    // At 1000 per second about 16 births fall due in the first step, so the pool of one fills at
    // once. The derived rate, 1 / 10 per second, would take ten seconds to do so.
    d.emissionRate = 1000;
    return d;
}

struct RateCase {
    const char* what;
    int maxParticles;
    float lifespan;
    // 0 leaves the rate to be derived as maxParticles / lifespan.
    float emissionRate;
    float seconds;
    // Counts all births, including particles that have died since.
    uint64_t expectedBorn;
};

class EmissionRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(EmissionRate, BirthsFollowTheRate) {
    const RateCase& c = GetParam();
    ParticleDescription d = still(c.maxParticles, c.lifespan);
    d.emissionRate = c.emissionRate;
    ParticleEmitter e(d);
    run(e, c.seconds);
    EXPECT_EQ(e.emittedCount(), c.expectedBorn) << c.what;
    EXPECT_LE(e.particleCount(), static_cast<size_t>(c.maxParticles));
}

// Fractions must carry over between steps: 80 per second is 1.33 per frame and still has to reach
// 80 after 60 frames, and 400 per second is 6.67 per frame, 20 after three. In the last row the
// ten particles live 5 s, so no slot is freed within the second and the other 990 births are lost.
INSTANTIATE_TEST_SUITE_P(Particles, EmissionRate, ::testing::Values(
    RateCase{"max / lifespan: 100 / 2 = 50 per second", 100, 2.0f, 0, 1.0f, 50},
    RateCase{"half a second of it", 100, 2.0f, 0, 0.5f, 25},
    RateCase{"80 per second, a fraction per frame", 40, 0.5f, 0, 1.0f, 80},
    RateCase{"an explicit emissionRate wins", 40, 0.5f, 400, 0.05f, 20},
    RateCase{"a full pool drops the surplus instead of banking it", 10, 5.0f, 1000, 1.0f, 10}));

TEST(ParticlesEmitter, ShortBurstEmitsItsShareThenFinishes) {
    // 400 per second for 0.1 s is 40 births, exactly the pool's size, so none is dropped.
    ParticleDescription d = still(40, 0.5f, 0.1f);
    d.emissionRate = 400;
    ParticleEmitter e(d);
    EXPECT_TRUE(e.isActive());
    run(e, 0.1f);
    EXPECT_EQ(e.emittedCount(), 40u);
    EXPECT_FALSE(e.isActive()) << "emission ends with the duration";
    EXPECT_EQ(e.particleCount(), 40u) << "the particles live on";
    // Now at 0.4 s, before the first particle reaches its 0.5 s. Emission has ended but the
    // emitter is not finished until its pool is empty as well.
    run(e, 0.3f);
    EXPECT_EQ(e.emittedCount(), 40u);
    EXPECT_FALSE(e.isFinished());
    // At 0.6 s the last one born, at about 0.1 s, has used up its life.
    run(e, 0.2f);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_TRUE(e.isFinished());
    run(e, 5.0f);
    EXPECT_EQ(e.emittedCount(), 40u) << "a finished burst stays quiet";
}

TEST(ParticlesEmitter, EmissionEndsAtTheDurationNotAtTheFrame) {
    ParticleDescription d = still(100, 2.0f, 0.11f);  // ends inside the seventh frame
    // 400 * 0.11 = 44 births. Counting the whole seventh frame would give 400 * 7 / 60, or 46.
    d.emissionRate = 400;
    ParticleEmitter e(d);
    run(e, 1.0f);
    EXPECT_EQ(e.emittedCount(), 44u);

    ParticleEmitter none(still(40, 0.5f, 0));
    run(none, 1.0f);
    EXPECT_EQ(none.emittedCount(), 0u) << "a duration of 0 emits nothing";
    EXPECT_TRUE(none.isFinished());
}

TEST(ParticlesEmitter, ResetRestartsFromZero) {
    ParticleDescription d = still(40, 0.5f, 0.1f);
    d.emissionRate = 400;
    ParticleEmitter e(d);
    // Longer than the 0.1 s of emission plus the 0.5 s of life, so the reset starts from a
    // finished emitter.
    run(e, 1.0f);
    ASSERT_TRUE(e.isFinished());

    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.emittedCount(), 0u);
    EXPECT_FLOAT_EQ(e.elapsed(), 0.0f);
    run(e, 0.1f);
    EXPECT_EQ(e.emittedCount(), 40u) << "the whole burst again";

    // Only 0.15 s into the second burst, so the particles are still alive when the next reset
    // comes.
    run(e, 0.05f);
    ASSERT_GT(e.particleCount(), 0u);
    e.reset();
    EXPECT_EQ(e.particleCount(), 0u) << "a reset clears the live particles";
}

TEST(ParticlesEmitter, StopLetsLiveParticlesFinish) {
    // The derived rate is 100 per second: 50 births in half a second, none old enough to die.
    ParticleEmitter e(still(100, 1.0f));
    run(e, 0.5f);
    const size_t alive = e.particleCount();
    ASSERT_EQ(alive, 50u);
    e.stop();
    EXPECT_FALSE(e.isActive());
    // At 1.25 s the particles born in the first quarter second have passed their 1 s life, while
    // the later ones remain, so both bounds below are met. The last death is due at about 1.5 s.
    run(e, 0.75f);
    EXPECT_EQ(e.emittedCount(), 50u) << "no births after stop";
    EXPECT_GT(e.particleCount(), 0u) << "the youngest are still alive";
    EXPECT_LT(e.particleCount(), alive) << "the oldest have died";
    run(e, 1.0f);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticlesEmitter, ContinuousEmitterNeverEndsAndKeepsAboutMaxAlive) {
    ParticleEmitter e(still(60, 2.0f));  // 30 per second, 2 s lives
    run(e, 100.0f);
    EXPECT_TRUE(e.isActive());
    // 30 per second times 2 s is a steady population of 60; the lower bound leaves room for slots
    // waiting for their next birth.
    EXPECT_GE(e.particleCount(), 58u);
    EXPECT_LE(e.particleCount(), 60u);
    const uint64_t born = e.emittedCount();
    // Compares births over one more second, so what was lost or rounded during the first 100 s
    // does not matter.
    run(e, 1.0f);
    EXPECT_NEAR(static_cast<double>(e.emittedCount() - born), 30.0, 2.0) << "still emitting";
}

TEST(ParticlesEmitter, LoweringTheTotalDropsParticlesAndCapsThePool) {
    // 100 / 10 gives 10 births per second, and with 10 s lives no particle dies during this test;
    // the drop to 4 can only come from setTotalParticles.
    ParticleEmitter e(still(100, 10.0f));
    run(e, 1.0f);
    ASSERT_EQ(e.particleCount(), 10u);
    e.setTotalParticles(4);
    EXPECT_EQ(e.particleCount(), 4u);
    // The lowered pool is full, so emission goes on without adding to it.
    run(e, 1.0f);
    EXPECT_EQ(e.particleCount(), 4u);
    e.setTotalParticles(1 << 30);
    EXPECT_EQ(e.totalParticles(), ParticleDescription::kMaxParticlesCap);
}

struct GravityCase {
    Vec2 gravity;
    // A unit vector, multiplied by the distance travelled to get the expected offset.
    Vec2 direction;  // where the particle must have gone
};

class GravityDirection : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GravityDirection, ParticlesFallAlongGravity) {
    ParticleDescription d = single();
    d.gravity = GetParam().gravity;
    ParticleEmitter e(d);
    e.update(kFrame);  // born at the source
    ASSERT_EQ(e.particleCount(), 1u);
    EXPECT_EQ(e.particles()[0].offset, Vec2());
    // Velocity is updated before position, so step k moves the particle by k * g * dt^2. Over 60
    // steps that adds up to 50.83, where the continuous g * t^2 / 2 would give 50; updating in the
    // other order would fail the tolerance.
    const int steps = 60;
    for (int i = 0; i < steps; ++i) e.update(kFrame);
    // Semi-implicit Euler from rest: x = g * dt^2 * n(n+1)/2.
    const float travelled = 100.0f * kFrame * kFrame * steps * (steps + 1) / 2.0f;
    const Vec2 offset = e.particles()[0].offset;
    EXPECT_NEAR(offset.x, GetParam().direction.x * travelled, 1e-3f);
    EXPECT_NEAR(offset.y, GetParam().direction.y * travelled, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Particles, GravityDirection, ::testing::Values(
    GravityCase{{0, -100}, {0, -1}}, GravityCase{{0, 100}, {0, 1}}, GravityCase{{100, 0}, {1, 0}},
    GravityCase{{-100, 0}, {-1, 0}}));

TEST(ParticlesEmitter, SpeedFollowsTheAngleWithYUp) {
    ParticleDescription d = single();
    d.angle = 90;
    d.speed = 120;
    ParticleEmitter e(d);
    e.update(kFrame);
    // 120 per second for 0.5 s is 60 upwards. x needs a tolerance because the cosine of 90 degrees
    // is not exactly 0 in floating point.
    run(e, 0.5f);
    EXPECT_NEAR(e.particles()[0].offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.particles()[0].offset.y, 60.0f, 1e-3f);
}

TEST(ParticlesEmitter, RadialPushesOutAndTangentialTurnsCounterClockwise) {
    ParticleDescription d = single();
    // Spread along x only, which puts the birth point on the x axis: the radius is then horizontal
    // and y must stay at 0.
    d.sourcePositionVariance = {10, 0};
    d.radialAcceleration = 100;
    // The radius has no direction at the source itself, so a fixed seed keeps the birth point the
    // same distance away in every run; the assertion below confirms it is more than 1.
    eng::seedRandom(3);
    ParticleEmitter outward(d);
    outward.update(kFrame);
    const Vec2 born = outward.particles()[0].offset;
    ASSERT_GT(std::fabs(born.x), 1.0f);
    run(outward, 0.5f);
    // From rest, 100 * 0.5^2 / 2 is about 12.5, well above the 5 demanded.
    EXPECT_GT(outward.particles()[0].offset.length(), born.length() + 5.0f);
    EXPECT_NEAR(outward.particles()[0].offset.y, 0.0f, 1e-3f) << "straight out along the radius";

    d.radialAcceleration = 0;
    d.sourcePositionVariance = {0, 0};
    d.speed = 1;  // a nudge along +x gives the particle a radius to turn about
    d.tangentialAcceleration = 200;
    ParticleEmitter turning(d);
    turning.update(kFrame);
    // The first update only gives birth; this second one moves the particle off the source, so the
    // loop starts with a usable radius.
    turning.update(kFrame);
    for (int i = 0; i < 30; ++i) {
        const Vec2 before = turning.particles()[0].offset;
        turning.update(kFrame);
        const Vec2 after = turning.particles()[0].offset;
        // The z part of the cross product of two successive offsets: positive means a
        // counter-clockwise turn when y points up.
        EXPECT_GT(before.x * after.y - before.y * after.x, 0.0f) << "turns counter-clockwise, step " << i;
    }
}

// Our choice for radius mode: the particle starts at origin + (cos a, sin a) * radius, on
// the side the angle points to, and circles counter-clockwise for positive speeds.
TEST(ParticlesEmitter, RadiusModeCirclesFromTheAngleSide) {
    ParticleDescription d = single(1.0f);
    d.mode = EmitterMode::Radius;
    d.angle = 0;
    // maxRadius is where the particle starts and minRadius where it ends, whichever is larger, so
    // this one spirals outwards from 10 to 110.
    d.maxRadius = 10;
    d.minRadius = 110;
    d.rotatePerSecond = 90;
    ParticleEmitter e(d);
    e.update(kFrame);
    ASSERT_EQ(e.particleCount(), 1u);
    EXPECT_NEAR(e.particles()[0].offset.x, 10.0f, 1e-4f);
    EXPECT_NEAR(e.particles()[0].offset.y, 0.0f, 1e-4f);
    run(e, 0.5f);  // a quarter turn at 90 deg/s is 45 degrees; the radius is halfway
    // Half of the 1 s life has passed: the radius is (10 + 110) / 2 = 60 and the angle 45 degrees,
    // so x and y are both 60 / sqrt(2), about 42.4.
    const float r = 60.0f / std::sqrt(2.0f);
    EXPECT_NEAR(e.particles()[0].offset.x, r, 1e-2f);
    EXPECT_NEAR(e.particles()[0].offset.y, r, 1e-2f);
}

TEST(ParticlesEmitter, ColourSizeAndRotationChangeLinearlyOverLife) {
    ParticleDescription d = single(1.0f);
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    d.startSize = 10;
    d.finishSize = 30;
    d.rotationStart = 0;
    d.rotationEnd = 90;
    ParticleEmitter e(d);
    e.update(kFrame);
    // Half the life, counted from the birth step, so every value below is the midpoint of its
    // start and end.
    run(e, 0.5f);
    const eng::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 20.0f, 1e-3f);
    EXPECT_NEAR(p.rotation, 45.0f, 1e-3f);

    d.finishSize = -1;  // keeps the start size
    ParticleEmitter same(d);
    same.update(kFrame);
    run(same, 0.5f);
    EXPECT_FLOAT_EQ(same.particles()[0].size, 10.0f);
}

TEST(ParticlesEmitter, VariedValuesStayInRangeAndColoursClamp) {
    ParticleDescription d = still(200, 1.0f);
    d.lifespanVariance = 0.5f;
    d.startColor = {0.9f, 0.1f, 0.5f, 1};
    // Unclamped, red would range from 0.4 to 1.4, green from -0.4 to 0.6 and alpha from 0.5 to
    // 1.5, so both limits are put to the test.
    d.startColorVariance = {0.5f, 0.5f, 0, 0.5f};
    d.startSize = 4;
    d.startSizeVariance = 10;  // would go negative
    ParticleEmitter e(d);
    run(e, 0.5f);
    // 200 per second for half a second is about 100 births; enough must be alive for the two flags
    // below to be set.
    ASSERT_GT(e.particleCount(), 80u);
    bool sawLong = false, sawShort = false;
    for (const eng::Particle& p : e.particles()) {
        EXPECT_LE(p.timeToLive, 1.5f);
        sawLong |= p.timeToLive > 1.2f;
        sawShort |= p.timeToLive < 0.8f;
        EXPECT_GE(p.size, 0.0f);
        // Blue is left out because its variance is 0.
        for (float channel : {p.color.r, p.color.g, p.color.a}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
    EXPECT_TRUE(sawLong && sawShort) << "the variance is used both ways";
}

TEST(ParticlesEmitter, SeededRunsRepeat) {
    ParticleDescription d = still(50, 1.0f);
    d.angleVariance = 180;
    d.speed = 100;
    d.speedVariance = 50;
    d.sourcePositionVariance = {20, 20};
    d.gravity = {0, -50};
    // Seeds first and then builds a fresh emitter, so the whole sequence of draws depends on
    // `seed` alone.
    auto cloud = [&](uint64_t seed) {
        eng::seedRandom(seed);
        ParticleEmitter e(d);
        run(e, 0.7f);
        std::vector<Vec2> where;
        for (const eng::Particle& p : e.particles()) where.push_back(p.offset);
        return where;
    };
    const auto first = cloud(42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, cloud(42));
    // Guards against the equality above holding merely because the variances have no effect.
    EXPECT_NE(first, cloud(43));
}

// The random numbers are drawn in one written order (life, then the spawn's x, then its y),
// not in whatever order a compiler evaluates a call's arguments: a replay recorded on an
// amd64 build must place the particles where an arm64 build does.
TEST(ParticlesEmitter, SpawnOffsetDrawsXBeforeY) {
    ParticleDescription d = single();
    // Very different ranges, so swapping the two draws would change the offset visibly.
    d.sourcePositionVariance = {10, 1000};
    eng::seedRandom(7);
    // The life's draw is used up even though its variance is 0 here; skipping it would shift both
    // values that follow.
    eng::randomMinus1To1();  // the life's variance
    const float x = 10 * eng::randomMinus1To1();
    const float y = 1000 * eng::randomMinus1To1();
    // Rewinds the generator so the emitter draws the same numbers as the lines above.
    eng::seedRandom(7);
    ParticleEmitter e(d);
    e.update(kFrame);
    ASSERT_EQ(e.particleCount(), 1u);
    // Exact equality works because the birth step does not move the particle.
    EXPECT_EQ(e.particles()[0].offset, Vec2(x, y));
}

TEST(ParticlesEmitter, DefaultEmitterNeverEmits) {
    // Without a description it is both inactive and empty, which is what finished means.
    ParticleEmitter e;
    EXPECT_FALSE(e.isActive());
    run(e, 1.0f);
    EXPECT_EQ(e.emittedCount(), 0u);
    EXPECT_TRUE(e.isFinished());
}

}  // namespace
