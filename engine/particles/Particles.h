#pragma once
// particles: particle systems from Particle Designer property-list descriptions (the
// ".plist" files in Resources). It owns the description parser (pugixml), the embedded
// image decoder (base64 + zlib), the emitter simulation as plain data (gravity and radius
// modes, seeded from the engine's random source) and the ParticleSystem node, which steps
// the emitter once per frame and draws one quad per live particle into the DrawList. It
// depends on base, render and scene; it never touches a device library or the game, and a
// bad description file never stops the game: it logs one line and leaves an empty system.

#include "particles/EmbeddedImage.h"
#include "particles/ParticleDescription.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleSystem.h"
#include "particles/PropertyList.h"
