#pragma once
// A reward: a short particle burst with a sound where the player just succeeded, or a
// full-screen celebration from the top edge. A scene adds one, left at the origin, and
// triggers it after a delay; a second trigger while one is pending changes what the
// pending one shows (only the last kind and place count).

#include "base/Geometry.h"
#include "scene/Layer.h"

class ParticleSetup : public eng::Layer {
public:
    static ParticleSetup* create();
    bool init() override;

    /// Remembers the kind and place of the burst and plays it once after `delay` s
    /// (`position` is ignored for the full-screen kind).
    void ResetParticle(bool fullScreen, eng::Vec2 position, float delay);
    /// Plays the burst last asked for (the timer's callback).
    void ResetTimer();

    bool is_full_screen = false;
    eng::Vec2 particle_point;

protected:
    ParticleSetup() = default;
    friend ParticleSetup* eng::createInitialised<ParticleSetup>();
};
