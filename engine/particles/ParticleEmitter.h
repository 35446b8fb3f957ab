#pragma once

#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "particles/ParticleDescription.h"

namespace eng {

/// Where live particles are kept once born.
enum class ParticlePositionType : uint8_t {
    /// Each particle stays at the world point where it was born; moving the emitter (or
    /// anything above it) leaves it behind, so a moving emitter draws a trail. Its motion
    /// away from that point still turns and scales with the emitter.
    Free,
    /// Particles live in the emitter's own space and move, turn and scale with it (the
    /// whole cloud travels with a moving emitter; also known as "grouped").
    Relative,
};

/// One live particle. `offset` is measured from the emitter's source position.
struct Particle {
    Vec2 offset;
    Vec2 birthWorld;  // Free: the source position in world space at birth
    Color4F color;
    Color4F deltaColor;  // per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    Vec2 centre;  // the varied spawn point the particle circles
    float angle = 0, angularSpeed = 0;  // radians, radians per second
    float radius = 0, deltaRadius = 0;
};

/// The particle simulation as plain data: emission over time, birth from the description's
/// varied values, and the gravity and radius motions. It knows nothing about nodes; the
/// caller hands it the world position of the source each step. Random numbers come from the
/// engine's random source, so a seeded run repeats exactly.
class ParticleEmitter {
public:
    /// An emitter that never emits (the stand-in for an unusable description).
    ParticleEmitter();
    explicit ParticleEmitter(ParticleDescription description);

    /// Restarts from zero: live particles vanish, the clock and the emission count restart,
    /// and the emitter emits again.
    void reset();
    /// Stops emitting; live particles live out their lives.
    void stop();
    /// One step. Live particles age and move first, then the step's share of new particles
    /// is born at `sourceInWorld` (used by Free particles only).
    void update(float dt, Vec2 sourceInWorld = {});

    /// True while emitting: from creation or reset until stopped or past the duration.
    bool isActive() const { return m_active; }
    /// True once emission is over and the last particle has died.
    bool isFinished() const { return !m_active && m_particles.empty(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    size_t particleCount() const { return m_particles.size(); }
    /// Seconds since creation or the last reset.
    float elapsed() const { return static_cast<float>(m_elapsed); }
    /// Particles born since creation or the last reset (including those already dead).
    uint64_t emittedCount() const { return m_emitted; }

    const ParticleDescription& description() const { return m_description; }
    /// Pool size: no more than this many particles live at once (capped at
    /// ParticleDescription::kMaxParticlesCap). Lowering it drops the newest particles.
    void setTotalParticles(int count);
    int totalParticles() const { return m_description.maxParticles; }
    /// Changes the emission time; < 0 emits forever. Counts from the last reset.
    void setDuration(float seconds) { m_description.duration = seconds; }
    float duration() const { return m_description.duration; }
    void setEmissionRate(float perSecond) { m_rate = perSecond > 0 ? perSecond : 0; }
    float emissionRate() const { return m_rate; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    ParticlePositionType positionType() const { return m_positionType; }

private:
    void emit(Vec2 sourceInWorld);
    void step(Particle& p, float dt) const;

    ParticleDescription m_description;
    std::vector<Particle> m_particles;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    float m_rate = 0;
    double m_emitCredit = 0;  // fractional particles owed
    double m_elapsed = 0;
    uint64_t m_emitted = 0;
    bool m_active = false;
};

}  // namespace eng
