/*
 * Simulates a pool of particles from a description. Each update first ages and moves the living,
 * then turns rate times time into a credit of births and spends its whole part, as far as the pool
 * has room. A birth draws the varied values once and stores per-second changes, so later steps
 * need no random numbers. The pool holds at most `maxParticles` entries, oldest first; the
 * subtraction for free room and the trimming of the pool both depend on that.
 */
#include "particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "base/Maths.h"
#include "base/Random.h"

namespace eng {
namespace {

// Emission counts are sums of rate * dt; this much rounding error still counts as whole.
constexpr double kCountSlack = 1e-4;
// Frame times are sums of floats; a duration counts as reached this close to it.
constexpr double kTimeSlack = 1e-6;

// Draws a random number even when the variance is 0, so a zero variance does not shift the
// sequence for the values after it.
float varied(float base, float variance) { return base + variance * randomMinus1To1(); }

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// One statement per channel fixes the draw order as red, green, blue, alpha. Clamping both end
// colours here also keeps the linear fade between them within 0 to 1.
Color4F variedColor(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(varied(base.r, variance.r));
    c.g = clamp01(varied(base.g, variance.g));
    c.b = clamp01(varied(base.b, variance.b));
    c.a = clamp01(varied(base.a, variance.a));
    return c;
}

// Negated because atan2 measures counter-clockwise with y up, while particle rotation is
// clockwise: a velocity of (0, 1) is 90 degrees and gives -90.
float facing(Vec2 velocity) { return -radiansToDegrees(eng::math::atan2(velocity.y, velocity.x)); }

ParticleDescription silentDescription() {
    ParticleDescription d;
    d.maxParticles = 0;
    d.duration = 0;
    return d;
}

}  // namespace

// The delegated constructor ends in `reset`, which switches emission on, so it must be switched
// off afterwards. With an empty pool, `isFinished` is then true at once.
ParticleEmitter::ParticleEmitter() : ParticleEmitter(silentDescription()) { m_active = false; }

ParticleEmitter::ParticleEmitter(ParticleDescription description) : m_description(std::move(description)) {
    // Repeats the cap from parsing because a description may also be made in code. It has to come
    // before `reserve`, where a negative count cast to size_t would be enormous.
    m_description.maxParticles = std::clamp(m_description.maxParticles, 0, ParticleDescription::kMaxParticlesCap);
    // The rate is fixed from the description here; later changes to the pool size do not alter it,
    // and `setEmissionRate` replaces it.
    m_rate = m_description.particlesPerSecond();
    m_particles.reserve(static_cast<size_t>(m_description.maxParticles));
    reset();
}

// Clears the simulation state but keeps the settings: description, rate, pool size and position
// type. Clearing the vector keeps its capacity for the next run.
void ParticleEmitter::reset() {
    m_particles.clear();
    m_emitCredit = 0;
    m_elapsed = 0;
    m_emitted = 0;
    m_active = true;
}

void ParticleEmitter::stop() { m_active = false; }

void ParticleEmitter::setTotalParticles(int count) {
    count = std::clamp(count, 0, ParticleDescription::kMaxParticlesCap);
    m_description.maxParticles = count;
    // Shrinking at once keeps the pool within its limit, which the unsigned subtraction in
    // `update` needs. The newest go because they sit at the end.
    if (m_particles.size() > static_cast<size_t>(count)) m_particles.resize(static_cast<size_t>(count));
    m_particles.reserve(static_cast<size_t>(count));
}

void ParticleEmitter::update(float dt, Vec2 sourceInWorld) {
    // Written as a negation so that a NaN is rejected along with zero and negative times.
    if (!(dt > 0)) return;

    // Age and move, keeping the survivors in birth order.
    size_t kept = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        step(p, dt);
        // Moves survivors down over the dead in one pass. `kept` never exceeds `i`, so no particle
        // still to be visited is overwritten.
        if (kept != i) m_particles[kept] = p;
        ++kept;
    }
    m_particles.resize(kept);

    // An inactive emitter's clock stands still too, and a longer duration set afterwards does not
    // revive it; `reset` does.
    if (!m_active) return;
    const double duration = m_description.duration;
    double emitTime = dt;
    // Only the part of the step inside the duration emits. With a duration of 1, 0.95 elapsed and
    // a step of 0.1, new particles are counted for 0.05 s.
    if (duration >= 0) emitTime = std::min(emitTime, duration - m_elapsed);
    m_elapsed += dt;
    if (emitTime > 0 && m_rate > 0) {
        m_emitCredit += m_rate * emitTime;
        // The fraction carries over: at 100 a second and 1/60 s steps, the credit of 1.667 yields
        // 1 birth and leaves 0.667, so the next step reaches 2.333 and yields 2. The slack can
        // leave the credit slightly below zero, which the next step makes up.
        const double whole = std::floor(m_emitCredit + kCountSlack);
        m_emitCredit -= whole;
        // With the pool full the rest of this step's share is dropped, so a pool that frees
        // up later does not flood.
        const size_t room = static_cast<size_t>(m_description.maxParticles) - m_particles.size();
        const size_t count = std::min(room, static_cast<size_t>(whole));
        for (size_t i = 0; i < count; ++i) emit(sourceInWorld);
    }
    if (duration >= 0 && m_elapsed + kTimeSlack >= duration) m_active = false;
}

// Draws the same number of random values in either mode, whatever the description holds.
// Inserting, removing or reordering a draw changes every seeded run.
void ParticleEmitter::emit(Vec2 sourceInWorld) {
    const ParticleDescription& d = m_description;
    ++m_emitted;
    // The draw order of the random numbers is fixed, so a seeded run repeats.
    const float life = std::max(0.0f, varied(d.lifespan, d.lifespanVariance));
    Particle p;
    p.timeToLive = life;
    p.birthWorld = sourceInWorld;
    // NOTE: one draw a statement. The two arguments of one call are evaluated in an order
    // the compiler picks (amd64 and arm64 builds pick differently), which would swap them.
    const float spawnX = d.sourcePositionVariance.x * randomMinus1To1();
    const float spawnY = d.sourcePositionVariance.y * randomMinus1To1();
    const Vec2 spawn(spawnX, spawnY);

    const Color4F start = variedColor(d.startColor, d.startColorVariance);
    const Color4F end = variedColor(d.finishColor, d.finishColorVariance);
    const float startSize = std::max(0.0f, varied(d.startSize, d.startSizeVariance));
    const float endSizeVaried = std::max(0.0f, varied(d.finishSize, d.finishSizeVariance));
    // Exactly -1 means keep the start size, variance included. The finish size was drawn above
    // regardless, so the choice does not disturb the sequence.
    const float endSize = d.finishSize == -1.0f ? startSize : endSizeVaried;
    const float startRotation = varied(d.rotationStart, d.rotationStartVariance);
    const float endRotation = varied(d.rotationEnd, d.rotationEndVariance);
    const float angle = degreesToRadians(varied(d.angle, d.angleVariance));

    // Turns a total change into a change per second: from size 32 to 8 over 2 s is -24 * 0.5 = -12
    // a second. A zero life gives 0 and avoids the division.
    const float perSecond = life > 0 ? 1.0f / life : 0.0f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * perSecond;
    p.rotation = startRotation;
    p.deltaRotation = (endRotation - startRotation) * perSecond;

    if (d.mode == EmitterMode::Gravity) {
        const float speed = varied(d.speed, d.speedVariance);
        p.velocity = Vec2(eng::math::cos(angle), eng::math::sin(angle)) * speed;
        p.radialAccel = varied(d.radialAcceleration, d.radialAccelVariance);
        p.tangentialAccel = varied(d.tangentialAcceleration, d.tangentialAccelVariance);
        p.offset = spawn;
        // Without speed there is no direction, so the start rotation stays.
        if (d.rotationIsDir && speed != 0) p.rotation = facing(p.velocity);
    } else {
        const float startRadius = varied(d.maxRadius, d.maxRadiusVariance);
        const float endRadius = varied(d.minRadius, d.minRadiusVariance);
        p.centre = spawn;
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angularSpeed = degreesToRadians(varied(d.rotatePerSecond, d.rotatePerSecondVariance));
        // Set at birth because the particle is not stepped until the next update; the formula
        // matches the one in `step`.
        p.offset = spawn + Vec2(eng::math::cos(angle), eng::math::sin(angle)) * startRadius;
    }
    if (life > 0) m_particles.push_back(p);  // a particle without a life is never seen
}

// The caller has already dropped particles whose time ran out, so the stored rates are applied
// only within a lifetime and do not run past their end values beyond rounding.
void ParticleEmitter::step(Particle& p, float dt) const {
    const ParticleDescription& d = m_description;
    if (d.mode == EmitterMode::Gravity) {
        Vec2 radial;
        const float distance = p.offset.length();
        // At the source itself there is no outward direction, and dividing by a zero distance is
        // avoided.
        if (distance > 0) radial = p.offset / distance;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
        p.velocity += acceleration * dt;  // semi-implicit Euler: velocity first
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from angle and radius instead of accumulated, so the particle does not drift
        // off its circle.
        p.offset = p.centre + Vec2(eng::math::cos(p.angle), eng::math::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (d.mode == EmitterMode::Gravity && d.rotationIsDir) {
        // A particle that has come to rest keeps its last rotation. In this mode `deltaRotation`
        // is not applied.
        if (p.velocity.x != 0 || p.velocity.y != 0) p.rotation = facing(p.velocity);
    } else {
        p.rotation += p.deltaRotation * dt;
    }
}

}  // namespace eng
