/*
 * Ties the loaded skeleton data, the track clocks and one pose into a scene node. Changes to the
 * tracks only mark the pose dirty; ensurePose() rebuilds it when drawing, a query or the next
 * change needs it. Track changes call ensurePose() first, so that the fade starts from the pose as
 * it stood before the change. The data and the pose are set together and both are absent after a
 * failed load, so code that uses the pose checks for one of them first. Positions, bounds and hit
 * tests are in skeleton space; only drawing applies the node's transform.
 */
#include "skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "render/DrawList.h"
#include "scene/Director.h"
#include "skeleton/SkeletonLoader.h"

namespace eng {

// initWithFiles() reports success even when the files fail to load, so nullptr comes only from a
// failed init().
SkeletonAnimation* SkeletonAnimation::create(const std::string& jsonName, const std::string& atlasName, float scale) {
    auto* node = new SkeletonAnimation();
    if (!node->init() || !node->initWithFiles(jsonName, atlasName, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithFiles(const std::string& jsonName, const std::string& atlasName, float scale) {
    m_jsonName = jsonName;
    m_data = loadSkeleton(jsonName, atlasName, scale, Director::getInstance()->getTextureCache());
    if (m_data) m_pose = std::make_unique<SkeletonPose>(m_data);
    scheduleUpdate();
    return true;  // a failed load still gives a node, an empty one
}

// Gives nullptr for every request that cannot be played, so setAnimation() and addAnimation()
// leave tracks and pose untouched. A result also guarantees that m_pose exists, which both then
// dereference.
const Animation* SkeletonAnimation::lookup(int track, const std::string& name) const {
    if (!m_data) return nullptr;  // the failed load has said so already
    if (track < 0 || track >= AnimationState::kMaxTracks) {
        log("skeleton \"%s\": no track %d", m_jsonName.c_str(), track);
        return nullptr;
    }
    const Animation* anim = m_data->findAnimation(name);
    if (!anim) log("skeleton \"%s\": no animation \"%s\"", m_jsonName.c_str(), name.c_str());
    return anim;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* anim = lookup(track, name);
    if (!anim) return false;
    ensurePose();
    m_state.setAnimation(track, anim, loop, *m_pose);
    m_poseDirty = true;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* anim = lookup(track, name);
    if (!anim) return false;
    ensurePose();
    // A NaN or infinite delay gives no usable start time; as 0 it queues the entry right behind
    // the one before.
    m_state.addAnimation(track, anim, loop, std::isfinite(delay) ? delay : 0.0f, *m_pose);
    m_poseDirty = true;
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    if (!m_data) return;
    ensurePose();
    m_state.clearTrack(track, *m_pose);
    m_poseDirty = true;
}

void SkeletonAnimation::clearTracks() {
    if (!m_data) return;
    ensurePose();
    m_state.clearTracks(*m_pose);
    m_poseDirty = true;
}

// Zero, negative and non-finite scales all become 0, which makes update() return early: the tracks
// stand still and the pose stays.
void SkeletonAnimation::setTimeScale(float scale) { m_timeScale = (scale > 0 && std::isfinite(scale)) ? scale : 0.0f; }

// AnimationState::apply() starts from the setup pose anyway, so the fade is all that has to go.
// Tracks that still play pose the skeleton again at the next rebuild.
void SkeletonAnimation::setToSetupPose() {
    m_state.cancelBoneFade();
    m_state.cancelSlotFade();
    m_poseDirty = true;
}

void SkeletonAnimation::setBonesToSetupPose() {
    m_state.cancelBoneFade();
    m_poseDirty = true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
    m_state.cancelSlotFade();
    m_poseDirty = true;
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!m_pose || !m_pose->setSkin(skinName)) return false;
    m_poseDirty = true;
    return true;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const AnimationState::Entry* e = m_state.current(track);
    return e ? e->animation->name : std::string();
}

bool SkeletonAnimation::isCurrentLooping(int track) const {
    const AnimationState::Entry* e = m_state.current(track);
    return e && e->loop;
}

float SkeletonAnimation::getTrackTime(int track) const {
    const AnimationState::Entry* e = m_state.current(track);
    return e ? e->time : 0.0f;
}

size_t SkeletonAnimation::getQueueLength(int track) const { return m_state.queueLength(track); }

std::vector<std::string> SkeletonAnimation::getQueuedAnimationNames(int track) const { return m_state.queuedNames(track); }

bool SkeletonAnimation::hasAnimation(const std::string& name) const { return m_data && m_data->findAnimation(name); }

// -1 marks an unknown name, since 0 is a valid duration for an animation whose keys all lie at 0.
float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const Animation* a = m_data ? m_data->findAnimation(name) : nullptr;
    return a ? a->duration : -1.0f;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    if (m_data)
        for (const Animation& a : m_data->animations) names.push_back(a.name);
    return names;
}

// Rebuilds at most once per change, however many queries follow. World transforms are derived from
// the local values, so they come second. It is const because queries use it: the pose is a cache
// of the state.
void SkeletonAnimation::ensurePose() const {
    if (!m_pose || !m_poseDirty) return;
    m_state.apply(*m_pose);
    m_pose->updateWorldTransforms();
    m_poseDirty = false;
}

const SkeletonPose* SkeletonAnimation::pose() const {
    ensurePose();
    return m_pose.get();
}

int SkeletonAnimation::slotIndex(const std::string& name) const { return m_data ? m_data->findSlot(name) : -1; }

// The pointer goes into the pose's own bones, so a later rebuild changes the values behind it.
const Bone* SkeletonAnimation::findBone(const std::string& name) const {
    const int i = m_data ? m_data->findBone(name) : -1;
    if (i < 0) return nullptr;
    ensurePose();
    return &m_pose->bones()[i];
}

std::optional<Vec2> SkeletonAnimation::getBonePosition(const std::string& name) const {
    const Bone* b = findBone(name);
    if (!b) return std::nullopt;
    return Vec2(b->worldX, b->worldY);
}

std::string SkeletonAnimation::getAttachmentName(const std::string& slotName) const {
    const int i = slotIndex(slotName);
    if (i < 0) return {};
    ensurePose();
    return m_pose->slots()[i].attachmentKey;
}

namespace {
// Starts from the first point, so n must be at least 1.
Rect boundsOf(const Vec2* q, size_t n) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (size_t i = 1; i < n; ++i) {
        minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Inside a convex quad (either winding, so mirrored bones work too), edges included.
bool quadContains(const Vec2 q[4], const Vec2& p) {
    // The cross product tells on which side of an edge the point lies; inside, no two edges
    // disagree. For the square (0,0), (2,0), (2,2), (0,2) the point (1,1) gives 2 four times,
    // while (3,1) gives 2 and then -2 and is outside.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    return !(anyPositive && anyNegative);
}
}  // namespace

Rect SkeletonAnimation::boundingBoxOfSlot(const std::string& slotName) const {
    const int i = slotIndex(slotName);
    if (i < 0) return {};
    ensurePose();
    Vec2 q[4];
    if (!m_pose->slotQuad(i, q)) return {};
    return boundsOf(q, 4);
}

bool SkeletonAnimation::slotContainsPoint(const std::string& slotName, const Vec2& point) const {
    const int i = slotIndex(slotName);
    if (i < 0) return false;
    ensurePose();
    Vec2 q[4];
    // Only the slot's own alpha counts here; the attachment's alpha and the node's opacity do not.
    return m_pose->slotQuad(i, q) && m_pose->slots()[i].color.a > 0 && quadContains(q, point);
}

std::string SkeletonAnimation::slotAtPoint(const Vec2& point) const {
    if (!m_pose) return {};
    ensurePose();
    const std::vector<int>& order = m_pose->drawOrder();
    Vec2 q[4];
    // Walks the draw order backwards, so the slot drawn last, on top, wins where slots overlap.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (m_pose->slots()[*it].color.a <= 0 || !m_pose->slotQuad(*it, q)) continue;
        if (quadContains(q, point)) return m_data->slots[*it].name;
    }
    return {};
}

// Fully transparent slots count too, unlike in the hit tests.
Rect SkeletonAnimation::getSkeletonBounds() const {
    if (!m_pose) return {};
    ensurePose();
    std::vector<Vec2> points;
    Vec2 q[4];
    for (size_t i = 0; i < m_pose->slots().size(); ++i)
        if (m_pose->slotQuad(static_cast<int>(i), q)) points.insert(points.end(), q, q + 4);
    return points.empty() ? Rect() : boundsOf(points.data(), points.size());
}

void SkeletonAnimation::update(float dt) {
    if (!m_data) return;
    const float step = dt * m_timeScale;
    // Also stops NaN, which would stay in the track times for good.
    if (!(step > 0) || !std::isfinite(step)) return;
    // A queued entry about to start fades from the pose shown until now.
    if (m_state.startsEntryWithin(step)) ensurePose();
    // After this call the clocks have moved on and the pose shown before could no longer be
    // rebuilt, hence the refresh above.
    m_state.update(step, *m_pose);
    m_poseDirty = true;
}

void SkeletonAnimation::draw(DrawList& list, const AffineTransform& toWorld) {
    if (!m_pose) return;
    ensurePose();
    const float nodeR = m_color.r / 255.0f, nodeG = m_color.g / 255.0f, nodeB = m_color.b / 255.0f;
    const float nodeA = m_opacity / 255.0f;
    const auto& slots = m_pose->slots();
    Vertex v[4];
    Vec2 q[4];
    for (int index : m_pose->drawOrder()) {
        const Slot& slot = slots[index];
        const RegionAttachment* att = slot.attachment;
        if (!att) continue;
        const Texture2D* texture = m_data->pages[att->page].get();
        if (!texture) continue;  // its page image is missing; drawing flat colour would mislead
        // The three alphas multiply: 0.5 for the slot, 0.5 for the attachment and full opacity
        // give 0.25. Slots that come out at 0 send no quad.
        const float a = slot.color.a * att->color.a * nodeA;
        if (a <= 0) continue;
        const Color4B color = Color4F{slot.color.r * att->color.r * nodeR, slot.color.g * att->color.g * nodeG,
                                      slot.color.b * att->color.b * nodeB, a}.toColor4B();
        m_pose->slotQuad(index, q);
        for (int i = 0; i < 4; ++i) {
            const Vec2 w = toWorld.apply(q[i]);
            v[i] = Vertex{w.x, w.y, att->u[i], att->v[i], color};
        }
        // Every blend mode other than Additive is drawn as plain alpha blending.
        const BlendMode blend = m_data->slots[index].blend == SlotBlend::Additive ? BlendMode::Additive : BlendMode::Alpha;
        list.addQuad(texture, blend, v);
    }
    // Drawn last so the bones lie over the attachments.
    if (m_debugBones) drawBones(list, toWorld);
}

void SkeletonAnimation::drawBones(DrawList& list, const AffineTransform& toWorld) const {
    constexpr float kHalfWidth = 2.0f;  // skeleton units
    constexpr float kMinLength = 8.0f;
    const Color4B barColor{255, 60, 60, 220};
    const Color4B jointColor{40, 90, 255, 230};
    const auto& bones = m_pose->bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        // Short or zero-length bones still get a visible bar: a length of 3 is drawn as 8.
        const float length = std::max(m_data->bones[i].length, kMinLength);
        // Along the bone's own x axis, whatever its scale.
        float dx = b.a, dy = b.c;
        const float n = std::sqrt(dx * dx + dy * dy);
        // A bone scaled to 0 has no direction to normalise; the bar then lies along the x axis.
        if (n > 0) dx /= n, dy /= n;
        else dx = 1, dy = 0;
        const Vec2 along(dx * length, dy * length), side(-dy * kHalfWidth, dx * kHalfWidth);
        const Vec2 o(b.worldX, b.worldY);
        const Vec2 bar[4] = {o - side, o + along - side, o + along + side, o + side};
        // The joint marker is a 6 by 6 square that does not turn with the bone.
        const Vec2 joint[4] = {o + Vec2(-3, -3), o + Vec2(3, -3), o + Vec2(3, 3), o + Vec2(-3, 3)};
        Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 w = toWorld.apply(bar[k]);
            v[k] = Vertex{w.x, w.y, 0, 0, barColor};
        }
        list.addQuad(nullptr, BlendMode::Alpha, v);
        for (int k = 0; k < 4; ++k) {
            const Vec2 w = toWorld.apply(joint[k]);
            v[k] = Vertex{w.x, w.y, 0, 0, jointColor};
        }
        list.addQuad(nullptr, BlendMode::Alpha, v);
    }
}

}  // namespace eng
