/*
 * Makes an autoreleased layer, or returns null after deleting it when init fails; the reset
 * methods have empty bodies.
 */
#include "ParticleSetup.h"

using namespace eng;

ParticleSetup* ParticleSetup::create() {
    auto* node = new ParticleSetup();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ParticleSetup::init() { return Layer::init(); }
void ParticleSetup::ResetParticle(bool, Vec2, float) {}
void ParticleSetup::ResetTimer() {}
