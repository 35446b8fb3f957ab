/*
 * Turns property-list text into a particle description with defaults filled in, and answers two
 * questions derived from it: the birth rate and the blend mode. Loading reads a file and passes
 * its text to the parser, which runs a table of float keys and then the keys that need conversion
 * or a range check. The small readers share one contract: a missing key succeeds and leaves the
 * target alone, while a wrong type fails with a reason in `error`. The first failure ends the
 * parse, so a caller gets a whole description or nothing.
 */
#include "particles/ParticleDescription.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FileUtils.h"
#include "particles/PropertyList.h"

namespace eng {
namespace {

using D = ParticleDescription;
using FloatField = float& (*)(D&);

// Pairs a key with a captureless lambda that returns a reference into a given description. A
// function reaches nested members such as `startColor.r`, which a plain pointer to member cannot,
// so one loop in `parse` can fill them all.
struct FloatKey {
    const char* key;
    FloatField field;
};

// Every numeric key that lands in a float as it stands.
const FloatKey kFloatKeys[] = {
    {"duration", [](D& d) -> float& { return d.duration; }},
    {"emissionRate", [](D& d) -> float& { return d.emissionRate; }},
    {"particleLifespan", [](D& d) -> float& { return d.lifespan; }},
    {"particleLifespanVariance", [](D& d) -> float& { return d.lifespanVariance; }},
    {"angle", [](D& d) -> float& { return d.angle; }},
    {"angleVariance", [](D& d) -> float& { return d.angleVariance; }},
    {"startParticleSize", [](D& d) -> float& { return d.startSize; }},
    {"startParticleSizeVariance", [](D& d) -> float& { return d.startSizeVariance; }},
    {"finishParticleSize", [](D& d) -> float& { return d.finishSize; }},
    {"finishParticleSizeVariance", [](D& d) -> float& { return d.finishSizeVariance; }},
    {"rotationStart", [](D& d) -> float& { return d.rotationStart; }},
    {"rotationStartVariance", [](D& d) -> float& { return d.rotationStartVariance; }},
    {"rotationEnd", [](D& d) -> float& { return d.rotationEnd; }},
    {"rotationEndVariance", [](D& d) -> float& { return d.rotationEndVariance; }},
    {"startColorRed", [](D& d) -> float& { return d.startColor.r; }},
    {"startColorGreen", [](D& d) -> float& { return d.startColor.g; }},
    {"startColorBlue", [](D& d) -> float& { return d.startColor.b; }},
    {"startColorAlpha", [](D& d) -> float& { return d.startColor.a; }},
    {"startColorVarianceRed", [](D& d) -> float& { return d.startColorVariance.r; }},
    {"startColorVarianceGreen", [](D& d) -> float& { return d.startColorVariance.g; }},
    {"startColorVarianceBlue", [](D& d) -> float& { return d.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](D& d) -> float& { return d.startColorVariance.a; }},
    {"finishColorRed", [](D& d) -> float& { return d.finishColor.r; }},
    {"finishColorGreen", [](D& d) -> float& { return d.finishColor.g; }},
    {"finishColorBlue", [](D& d) -> float& { return d.finishColor.b; }},
    {"finishColorAlpha", [](D& d) -> float& { return d.finishColor.a; }},
    {"finishColorVarianceRed", [](D& d) -> float& { return d.finishColorVariance.r; }},
    {"finishColorVarianceGreen", [](D& d) -> float& { return d.finishColorVariance.g; }},
    {"finishColorVarianceBlue", [](D& d) -> float& { return d.finishColorVariance.b; }},
    {"finishColorVarianceAlpha", [](D& d) -> float& { return d.finishColorVariance.a; }},
    {"sourcePositionVariancex", [](D& d) -> float& { return d.sourcePositionVariance.x; }},
    {"sourcePositionVariancey", [](D& d) -> float& { return d.sourcePositionVariance.y; }},
    {"gravityx", [](D& d) -> float& { return d.gravity.x; }},
    {"gravityy", [](D& d) -> float& { return d.gravity.y; }},
    {"speed", [](D& d) -> float& { return d.speed; }},
    {"speedVariance", [](D& d) -> float& { return d.speedVariance; }},
    {"radialAcceleration", [](D& d) -> float& { return d.radialAcceleration; }},
    {"radialAccelVariance", [](D& d) -> float& { return d.radialAccelVariance; }},
    {"tangentialAcceleration", [](D& d) -> float& { return d.tangentialAcceleration; }},
    {"tangentialAccelVariance", [](D& d) -> float& { return d.tangentialAccelVariance; }},
    {"maxRadius", [](D& d) -> float& { return d.maxRadius; }},
    {"maxRadiusVariance", [](D& d) -> float& { return d.maxRadiusVariance; }},
    {"minRadius", [](D& d) -> float& { return d.minRadius; }},
    {"minRadiusVariance", [](D& d) -> float& { return d.minRadiusVariance; }},
    {"rotatePerSecond", [](D& d) -> float& { return d.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](D& d) -> float& { return d.rotatePerSecondVariance; }},
};

// Rebuilds the value as a tag for error messages: element `string` with text `fast` becomes
// `<string>fast</string>`. A Bool is written from its flag, not from its text.
std::string describe(const PlistValue& v) {
    if (v.kind == PlistValue::Kind::Bool) return v.flag ? "<true/>" : "<false/>";
    return "<" + v.element + ">" + v.text + "</" + v.element + ">";
}

// Reads the number under `key` when present. False (with `error`) when it is not a number
// or does not fit a float.
bool readNumber(const PropertyList& list, const char* key, std::optional<double>& out, std::string& error) {
    const PlistValue* v = list.find(key);
    // Absence is not an error: `out` stays empty, which lets the caller tell a missing key from an
    // explicit 0.
    if (!v) return true;
    // The 1e30 bound lies well below the largest float (about 3.4e38), so the later narrowing cast
    // cannot overflow. A number beyond it gets the same message as a value of another kind.
    if (v->kind != PlistValue::Kind::Number || std::fabs(v->number) > 1e30) {
        error = std::string("\"") + key + "\" is " + describe(*v) + ", not a number";
        return false;
    }
    out = v->number;
    return true;
}

bool readString(const PropertyList& list, const char* key, std::string& out, std::string& error) {
    const PlistValue* v = list.find(key);
    if (!v) return true;
    // A number under a string key is refused, not converted to its text.
    if (v->kind != PlistValue::Kind::String) {
        error = std::string("\"") + key + "\" is " + describe(*v) + ", not a string";
        return false;
    }
    out = v->text;
    return true;
}

// Flags come as <true/>/<false/> or as 0/1 numbers, depending on the tool that wrote them.
bool readFlag(const PropertyList& list, const char* key, bool& out, std::string& error) {
    const PlistValue* v = list.find(key);
    if (!v) return true;
    if (v->kind == PlistValue::Kind::Bool) {
        out = v->flag;
    } else if (v->kind == PlistValue::Kind::Number) {
        // Any number other than 0 counts as true, so 2 sets the flag just as 1 does.
        out = v->number != 0;
    } else {
        error = std::string("\"") + key + "\" is " + describe(*v) + ", not a flag";
        return false;
    }
    return true;
}

// Goes through `readNumber` for the presence and type checks, then rounds down: 770.9 gives 770
// and -0.5 gives -1. `out` is written only after the range check, so a missing or refused value
// leaves the default in place.
bool readInteger(const PropertyList& list, const char* key, int& out, std::string& error) {
    std::optional<double> number;
    if (!readNumber(list, key, number, error)) return false;
    if (!number) return true;
    // A whole number too big for an int is as bad a value as a word would be.
    const double whole = std::floor(*number);
    // Checked while still a double, because casting a value outside int's range is undefined. Both
    // int limits are exact in a double, and the negated form would also turn away a NaN.
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
        // `find` cannot return null here, since `readNumber` has just read a number under this
        // key.
        error = std::string("\"") + key + "\" is " + describe(*list.find(key)) + ", out of range";
        return false;
    }
    out = static_cast<int>(whole);
    return true;
}

}  // namespace

// The fallback rate keeps the pool about full in steady state: 100 particles living 4 s give 25
// births a second, so roughly 100 are alive at a time. The lifespan test matters for descriptions
// built in code, which do not pass through the check in `parse`; they get a rate of 0 instead of a
// division by zero.
float ParticleDescription::particlesPerSecond() const {
    if (emissionRate > 0) return emissionRate;
    return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0.0f;
}

// `||` binds tighter than `?:`, so either condition selects additive. The default destination 771
// gives alpha blending, and the source factor has no say.
BlendMode ParticleDescription::blendMode() const {
    return blendAdditive || blendDestination == 1 ? BlendMode::Additive : BlendMode::Alpha;
}

// Fills a local description step by step and returns it only at the end, so a failure halfway
// exposes no partial result. Texture name and image data are just carried along as text; nothing
// is decoded or opened here.
std::optional<ParticleDescription> ParticleDescription::parse(std::string_view xml, const std::string& name,
                                                              std::string& error) {
    std::optional<PropertyList> list = PropertyList::parse(xml, error);
    if (!list) return std::nullopt;

    // Starts from the struct's defaults; each key found below overwrites one of them.
    ParticleDescription d;
    d.name = name;
    for (const FloatKey& k : kFloatKeys) {
        // Declared inside the loop so that it is empty for each key; a value kept from the
        // previous key would otherwise be written into a field whose own key is missing.
        std::optional<double> number;
        if (!readNumber(*list, k.key, number, error)) return std::nullopt;
        if (number) k.field(d) = static_cast<float>(*number);
    }

    // Both stay doubles until checked: the particle count must be capped before it is cast, and
    // the emitter type must be compared before any fraction is lost.
    std::optional<double> maxParticles, emitterType;
    if (!readNumber(*list, "maxParticles", maxParticles, error)) return std::nullopt;
    if (!readNumber(*list, "emitterType", emitterType, error)) return std::nullopt;
    if (!readInteger(*list, "blendFuncSource", d.blendSource, error)) return std::nullopt;
    if (!readInteger(*list, "blendFuncDestination", d.blendDestination, error)) return std::nullopt;
    if (!readFlag(*list, "blendAdditive", d.blendAdditive, error)) return std::nullopt;
    if (!readFlag(*list, "rotationIsDir", d.rotationIsDir, error)) return std::nullopt;
    if (!readString(*list, "textureFileName", d.textureFileName, error)) return std::nullopt;
    if (!readString(*list, "textureImageData", d.textureImageData, error)) return std::nullopt;

    if (emitterType) {
        // Compared exactly, so 0.5 is refused and not rounded to a mode. Without the key the
        // default gravity mode stands.
        if (*emitterType != 0 && *emitterType != 1) {
            error = "\"emitterType\" is " + std::to_string(*emitterType) + ", neither 0 (gravity) nor 1 (radius)";
            return std::nullopt;
        }
        d.mode = *emitterType == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    }
    if (maxParticles) {
        // Tested before rounding, so -0.5 is refused as well. Zero is accepted and gives an
        // emitter with an empty pool.
        if (*maxParticles < 0) {
            error = "\"maxParticles\" is negative";
            return std::nullopt;
        }
        // The cap is applied in double, ahead of the cast: 2.7 becomes 2, and 1e20 becomes 10000
        // where a direct cast to int would be undefined.
        d.maxParticles = static_cast<int>(std::min<double>(std::floor(*maxParticles), kMaxParticlesCap));
    }
    // Tests the stored float, not the double that was read, so a tiny value that narrows to 0 is
    // caught too. A missing key passes with the default of 1.
    if (!(d.lifespan > 0)) {
        error = "\"particleLifespan\" must be above 0";
        return std::nullopt;
    }
    return d;
}

// The content name serves both as the path to read and as the description's `name`. Errors from
// parsing come back through the same `error` as those from reading.
std::optional<ParticleDescription> ParticleDescription::load(const std::string& name, std::string& error) {
    std::string tooBig;
    std::optional<std::string> text = FileUtils::instance().readText(name, FileSizeLimit::kParticles, &tooBig);
    if (!text) {
        // An empty `tooBig` is taken to mean that the file is missing; otherwise its text is the
        // reason passed on.
        error = tooBig.empty() ? "file not found" : tooBig;
        return std::nullopt;
    }
    return parse(*text, name, error);
}

}  // namespace eng
