#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/DrawList.h"

namespace eng {

/// How particles move: flung along an angle under constant accelerations, or circling
/// the emitter on a shrinking or growing radius (the file's `emitterType` 0 or 1).
enum class EmitterMode : uint8_t { Gravity = 0, Radius = 1 };

/// Everything a particle description file says, in the file's own units (points of the
/// authoring resolution, seconds, degrees; y up, angle 0 = +x, 90 = up). A varied value is
/// `base + variance * r` with r uniform on [-1, 1].
///
/// Keys missing from a file keep the defaults below: a continuous (-1) white, opaque,
/// alpha-blended gravity emitter of 100 particles living 1 s at size 32, everything else 0.
/// NOTE: an explicit `emissionRate` above 0 wins over maxParticles / particleLifespan; a
/// burst of all its particles at once is written as a short `duration` with a high
/// `emissionRate`.
struct ParticleDescription {
    /// Hard cap on `maxParticles`, so a damaged file cannot ask for millions.
    static constexpr int kMaxParticlesCap = 10000;

    std::string name;  // the file it came from ("" when made in code)

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 100;
    float duration = -1;      // < 0: emit forever; 0: emit nothing; > 0: emit that long
    float emissionRate = 0;   // particles per second; 0 takes maxParticles / lifespan
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    float startSize = 32, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: the particle keeps its start size
    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    Vec2 sourcePositionVariance;  // half-extents of the spawn rectangle
    int blendSource = 770;        // GL blend factors as the file writes them
    int blendDestination = 771;
    bool blendAdditive = false;   // legacy key; forces additive blending
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip'd image; used when not empty

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;  // the image's +x axis follows the velocity

    // Radius mode.
    float maxRadius = 0, maxRadiusVariance = 0;  // radius at birth
    float minRadius = 0, minRadiusVariance = 0;  // radius at death
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees/s, counter-clockwise

    /// Particles per second: `emissionRate` when above 0, else maxParticles / lifespan.
    float particlesPerSecond() const;
    /// Destination factor ONE (or the legacy flag) draws additively; anything else is
    /// ordinary alpha blending over straight-alpha textures.
    BlendMode blendMode() const;

    /// Parses property-list text. On failure returns nothing and sets `error` to a short
    /// reason (not XML, not a dictionary, a key of the wrong type, an unusable value).
    static std::optional<ParticleDescription> parse(std::string_view xml, const std::string& name, std::string& error);
    /// Reads and parses a content file; a missing file gives "file not found" in `error`.
    static std::optional<ParticleDescription> load(const std::string& name, std::string& error);
};

}  // namespace eng
