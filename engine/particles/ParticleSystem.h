#pragma once

#include <string>

#include "particles/ParticleEmitter.h"
#include "render/DrawList.h"
#include "scene/Node.h"

namespace eng {

class Texture2D;

/// A node that emits and draws particles from a description file. It starts emitting as
/// soon as it is in the running scene and steps once per frame while it is there (its
/// clock stands still outside the running scene). Finished systems stay where they are,
/// as children that draw nothing, until reset or removed; `setAutoRemoveOnFinish(true)`
/// makes them leave their parent instead.
///
/// Particle motion is in the node's own units, so scaling the node scales speeds, sizes
/// and radii with it. Each particle is one quad, `size` across on the texture's longer
/// side (keeping the image's proportions), turned by its rotation and tinted with its
/// colour times the node's colour and opacity.
class ParticleSystem : public Node {
public:
    /// A system from a description file. An unusable file (missing, not XML, not a property
    /// list dictionary, a key of the wrong type) logs one line naming it and gives an empty
    /// system: it never emits or draws, and `hasDescription()` is false.
    static ParticleSystem* create(const std::string& descriptionName);
    /// A system from a description made in code (its texture is loaded as from a file).
    static ParticleSystem* createWithDescription(const ParticleDescription& description);
    ~ParticleSystem() override;

    bool hasDescription() const { return m_hasDescription; }
    const std::string& descriptionName() const { return m_descriptionName; }

    /// Starts again from zero: live particles vanish and emission restarts.
    void resetSystem();
    /// Stops emitting; live particles live out their lives.
    void stopSystem();
    /// True while emitting (from creation or reset until stopped or past the duration).
    bool isActive() const { return m_emitter.isActive(); }
    /// True once emission is over and no particle is left.
    bool isFinished() const { return m_emitter.isFinished(); }
    size_t getParticleCount() const { return m_emitter.particleCount(); }

    /// Pool size: the most particles alive at once.
    void setTotalParticles(int count) { m_emitter.setTotalParticles(count); }
    int getTotalParticles() const { return m_emitter.totalParticles(); }
    /// Emission time in seconds from the last reset; < 0 emits forever.
    void setDuration(float seconds) { m_emitter.setDuration(seconds); }
    float getDuration() const { return m_emitter.duration(); }
    void setEmissionRate(float perSecond) { m_emitter.setEmissionRate(perSecond); }
    float getEmissionRate() const { return m_emitter.emissionRate(); }
    /// Free (the default) leaves born particles where they are in the world; Relative
    /// carries them with the node.
    void setPositionType(ParticlePositionType type) { m_emitter.setPositionType(type); }
    ParticlePositionType getPositionType() const { return m_emitter.positionType(); }
    /// The point in the node's space where particles are born and which radius-mode
    /// particles circle; (0, 0) by default.
    void setSourcePosition(const Vec2& point) { m_sourcePosition = point; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    /// When true, the system removes itself from its parent once finished. Default false.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    /// Replaces the texture; nullptr draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }

    const ParticleEmitter& emitter() const { return m_emitter; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    ParticleSystem() = default;

private:
    void initWithDescription(const ParticleDescription& description);

    ParticleEmitter m_emitter;
    std::string m_descriptionName;
    Texture2D* m_texture = nullptr;  // retained
    BlendMode m_blend = BlendMode::Alpha;
    Vec2 m_sourcePosition;
    bool m_hasDescription = false;
    bool m_autoRemoveOnFinish = false;
};

}  // namespace eng
