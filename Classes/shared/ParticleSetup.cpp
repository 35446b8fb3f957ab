/*
 * Plays a reward burst with its sound after a delay. ResetParticle() stores the kind and place in
 * the two public fields and arms one timer; ResetTimer() reads those fields only when the timer
 * fires, then adds the burst as a child of this layer.
 */
#include "ParticleSetup.h"

#include <cstdio>

#include "GlobalState.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "particles/ParticleSystem.h"
#include "scene/Director.h"

using namespace eng;

namespace {

// Small bursts draw above the full-screen one when both are showing, 10000 against 9990.
constexpr int kLocalZ = 10000;
constexpr int kFullScreenZ = 9990;

void playParticleSound(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "paraticle%d.mp3", number);
    AudioEngine::instance().playEffect(name);
}

}  // namespace

ParticleSetup* ParticleSetup::create() { return eng::createInitialised<ParticleSetup>(); }

bool ParticleSetup::init() {
    if (!Layer::init()) return false;
    // Touches are taken and left alone.
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool fullScreen, Vec2 position, float delay) {
    is_full_screen = fullScreen;
    particle_point = position;
    // A burst already waiting keeps its time and shows what was asked for last.
    scheduleOnce("ResetTimer", delay, [this](float) { ResetTimer(); });
}

void ParticleSetup::ResetTimer() {
    if (!is_full_screen) {
        ParticleSystem* burst = ParticleSystem::create("pop.plist");
        if (!burst) return;
        burst->setScale(POSX(), POSY());
        burst->setPosition(particle_point);
        addChild(burst, kLocalZ);
        burst->resetSystem();
        playParticleSound(2);
        return;
    }
    // The lowest random bit picks the sound: 2 + 0 plays paraticle2.mp3 and 2 + 1 plays
    // paraticle3.mp3. It starts before the burst is created, so it does not depend on the plist
    // loading.
    playParticleSound(2 + static_cast<int>(random32() & 1u));
    ParticleSystem* burst = ParticleSystem::create("Complete_Particle.plist");
    if (!burst) return;
    burst->setScale(POSX(), POSY());
    const Size win = Director::getInstance()->getWinSize();
    burst->setPosition(win.height / 2.0f, win.height);
    addChild(burst, kFullScreenZ);
    burst->resetSystem();
}
