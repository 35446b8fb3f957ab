#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Maths.h"
#include "particles/EmbeddedImage.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace eng {
namespace {

bool isBlankText(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The embedded image is keyed by its text as well as the file, so an edited file is not
// served a stale texture.
std::string embeddedKey(const ParticleDescription& d) {
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(d.textureImageData));
    return d.name + "#textureImageData:" + hash;
}

// Logs one line and returns nullptr when the description's image cannot be had.
Texture2D* loadTexture(const ParticleDescription& d) {
    TextureCache& cache = Director::getInstance()->getTextureCache();
    if (!isBlankText(d.textureImageData)) {
        const std::string key = embeddedKey(d);
        if (Texture2D* known = cache.find(key)) return known;
        std::vector<uint8_t> image;
        std::string error;
        if (!EmbeddedImage::decode(d.textureImageData, image, error)) {
            if (cache.firstReport("particle image of " + d.name))
                log("particle description \"%s\": %s", d.name.c_str(), error.c_str());
            return nullptr;
        }
        return cache.addEncoded(key, image);  // logs by itself when the image is unreadable
    }
    if (d.textureFileName.empty()) {
        if (cache.firstReport("particle image of " + d.name))
            log("particle description \"%s\" names no texture", d.name.c_str());
        return nullptr;
    }
    // Beside the description first, then along the search paths.
    std::vector<std::string> candidates;
    const std::string folder = FileUtils::directoryOf(d.name);
    if (!folder.empty()) candidates.push_back(folder + d.textureFileName);
    candidates.push_back(d.textureFileName);
    for (const std::string& name : candidates) {
        if (Texture2D* known = cache.find(name)) return known;
        if (FileUtils::instance().exists(name)) return cache.addImage(name);  // logs a corrupt image itself
    }
    if (cache.firstReport("particle image of " + d.name))
        log("particle texture not found: \"%s\" (for \"%s\")", d.textureFileName.c_str(), d.name.c_str());
    return nullptr;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& descriptionName) {
    auto* system = new ParticleSystem();
    system->m_descriptionName = descriptionName;
    std::string error;
    if (std::optional<ParticleDescription> d = ParticleDescription::load(descriptionName, error)) {
        system->initWithDescription(*d);
    } else if (!Director::getInstance()->getTextureCache().firstReport("particle description " + descriptionName)) {
        // A burst made again and again from a broken file: said once.
    } else if (error == "file not found") {
        log("particle description not found: \"%s\"", descriptionName.c_str());
    } else {
        log("particle description \"%s\" is unusable: %s", descriptionName.c_str(), error.c_str());
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& description) {
    auto* system = new ParticleSystem();
    system->m_descriptionName = description.name;
    system->initWithDescription(description);
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

void ParticleSystem::initWithDescription(const ParticleDescription& description) {
    m_hasDescription = true;
    m_emitter = ParticleEmitter(description);
    m_blend = description.blendMode();
    setTexture(loadTexture(description));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleSystem::resetSystem() { m_emitter.reset(); }

void ParticleSystem::stopSystem() { m_emitter.stop(); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: a removal with cleanup drops the update, and a system
    // added again must keep stepping.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Vec2 sourceInWorld;
    if (m_emitter.isActive() && m_emitter.positionType() == ParticlePositionType::Free)
        sourceInWorld = nodeToWorldTransform().apply(m_sourcePosition);
    m_emitter.update(dt, sourceInWorld);
    if (m_autoRemoveOnFinish && m_parent && m_emitter.isFinished()) {
        retain();  // lives to the end of the frame: this call is still running on it
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& toWorld) {
    const std::vector<Particle>& particles = m_emitter.particles();
    if (!m_texture || m_opacity == 0 || particles.empty()) return;

    // Half-extents per unit of size: the longer side of the image spans `size`.
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    const float longer = std::max(w, h);
    const float halfW = longer > 0 ? 0.5f * w / longer : 0.5f;
    const float halfH = longer > 0 ? 0.5f * h / longer : 0.5f;
    auto linear = [&toWorld](Vec2 v) { return Vec2(toWorld.a * v.x + toWorld.c * v.y, toWorld.b * v.x + toWorld.d * v.y); };
    const bool free = m_emitter.positionType() == ParticlePositionType::Free;
    const float tintR = m_color.r / 255.0f, tintG = m_color.g / 255.0f, tintB = m_color.b / 255.0f;
    const float tintA = m_opacity / 255.0f;

    for (const Particle& p : particles) {
        const Vec2 centre = free ? p.birthWorld + linear(p.offset) : toWorld.apply(m_sourcePosition + p.offset);
        // Rotation is clockwise-positive, like a node's.
        const float radians = -degreesToRadians(p.rotation);
        const float cs = eng::math::cos(radians), sn = eng::math::sin(radians);
        const Vec2 across = linear(Vec2(cs, sn) * (p.size * halfW));
        const Vec2 up = linear(Vec2(-sn, cs) * (p.size * halfH));
        const Color4B c = Color4F{p.color.r * tintR, p.color.g * tintG, p.color.b * tintB, p.color.a * tintA}.toColor4B();
        const Vec2 bl = centre - across - up, br = centre + across - up;
        const Vec2 tr = centre + across + up, tl = centre - across + up;
        const Vertex corners[4] = {
            {bl.x, bl.y, 0, 1, c}, {br.x, br.y, 1, 1, c}, {tr.x, tr.y, 1, 0, c}, {tl.x, tl.y, 0, 0, c}};
        list.addQuad(m_texture, m_blend, corners);
    }
}

}  // namespace eng
