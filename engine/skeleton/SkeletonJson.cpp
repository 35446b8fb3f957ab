/*
 * Turns skeleton JSON text and a parsed atlas into a SkeletonData, with names resolved to indices
 * and region corners and texture coordinates worked out in advance. SkeletonJson::read makes one
 * Reader per call, and Reader::read goes through the document in dependency order: version, bones,
 * slots, skins, then animations, since later parts look up names stored by earlier ones. Small
 * helpers fetch typed fields and call fail() when one is malformed; the exception ends the whole
 * read and becomes the error sentence of the result. Attachment and timeline kinds that are passed
 * over are gathered on the way and reported by notes().
 */
#include "skeleton/SkeletonJson.h"

#include "base/Maths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Json = nlohmann::json;

// Thrown by fail() and caught in SkeletonJson::read, so the reading methods need no error returns.
// It does not derive from std::exception, so a handler for that type would miss it.
struct LoadError {
    std::string what;
};

// Being [[noreturn]] lets it close an if/else chain: in parseColor the digit is set on every path
// that goes on.
[[noreturn]] void fail(const std::string& what) { throw LoadError{what}; }

// A missing key and an explicit null both give `def`. The limit is tested on the double, before
// narrowing to float, and it also keeps later arithmetic in range, such as the rounding to long in
// readDrawOrder.
float number(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_number()) fail(std::string("\"") + key + "\" is not a number");
    const double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) fail(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(d);
}

// An empty string in the file is returned as it is and does not fall back to `def`; callers that
// need a name test for empty themselves.
std::string text(const Json& o, const char* key, const std::string& def = {}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (!it->is_string()) fail(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// Returns a reference into `o`, or to a shared null when the key is missing or null, so one
// is_null() test covers both cases. The reference is good only while the document lives.
const Json& member(const Json& o, const char* key, Json::value_t type) {
    // Static because a reference to it is returned; a plain local would be gone before the caller
    // looked at it.
    static const Json kNull;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return kNull;
    if (it->type() != type) fail(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

// "rrggbbaa" (or "rrggbb" when alpha is not given) into 0..1 channels.
Color4F parseColor(const std::string& hex, bool withAlpha) {
    const size_t want = withAlpha ? 8 : 6;
    if (hex.size() != want) fail("colour \"" + hex + "\" is not " + std::to_string(want) + " hex digits");
    // Alpha starts at 1 and stays there when only six digits are read.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < want / 2; ++i) {
        unsigned v = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = hex[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else fail("colour \"" + hex + "\" is not hex");
            // Two hex digits make one byte: "80" gives 8 * 16 + 0 = 128, which becomes 128 / 255,
            // about 0.502.
            v = v * 16 + d;
        }
        ch[i] = v / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

// Brings an angle into -180..180. fmod keeps the sign and leaves less than a full turn, so one
// correction is enough: 350 becomes -10, -190 becomes 170, and 540 becomes 180.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Holds the state of one read. m_data grows part by part, and readSkin fills m_knownAttachments
// for the checks on slots and attachment timelines that follow. read() does not clear the sets or
// the counter, so one instance serves one document.
class Reader {
public:
    Reader(const TextureAtlas& atlas, float scale) : m_atlas(atlas), m_scale(scale) {}

    std::shared_ptr<SkeletonData> read(const Json& root);
    std::string notes() const;

private:
    void readVersion(const Json& root);
    void readBones(const Json& bones);
    void readSlots(const Json& slots);
    void readSkin(const std::string& name, const Json& attachmentsBySlot);
    RegionAttachment readRegion(const std::string& key, const Json& o);
    void readAnimation(const std::string& name, const Json& o);
    void readBoneTimelines(Animation& anim, const std::string& boneName, const Json& timelines);
    void readSlotTimelines(Animation& anim, const std::string& slotName, const Json& timelines);
    void readDrawOrder(Animation& anim, const Json& keys);
    // Reads keys of `channels` values; `fields` name each channel's key field and `defs`
    // its default. `valueScale` multiplies the values (positions follow the skeleton scale).
    KeyFrames readKeys(const Json& keys, int channels, const std::vector<const char*>& fields,
                       const std::vector<float>& defs, float valueScale, bool wrapRotation);
    KeyFrames readColorKeys(const Json& keys, int channels, const char* lightField, bool lightAlpha, const char* darkField);
    void readCurves(const Json& keys, KeyFrames& frames, float valueScale);
    std::vector<float> readTimes(const Json& keys);

    // Held by reference: the atlas must outlive the Reader.
    const TextureAtlas& m_atlas;
    float m_scale;
    // Set by readVersion before the other parts are read; it picks the field of rotate keys and
    // whether their angles are unwrapped.
    bool m_v4 = false;
    bool m_normalisedCurveArrays = false;  // 3.7 wrote [cx1, cy1, cx2, cy2] as fractions
    std::shared_ptr<SkeletonData> m_data;
    std::set<std::string> m_knownAttachments;  // "slot/key" of every attachment, read or skipped
    // Attachment types as written, and timeline kinds with " timeline" appended. Being a set, it
    // names each kind once, in sorted order.
    std::set<std::string> m_skippedKinds;
    // Counts attachments, not timelines.
    int m_skipped = 0;
};

// A file without a version is read as 3.8, from the starting values of major and minor. Accepted
// are 3.7 and later 3.x, and 4.x with any minor number.
void Reader::readVersion(const Json& root) {
    const Json& skel = member(root, "skeleton", Json::value_t::object);
    const std::string version = skel.is_object() ? text(skel, "spine", "") : "";
    m_data->version = version;
    int major = 3, minor = 8;
    // Both numbers must be there, so "4" alone is refused, while whatever follows them, as in
    // "3.8.99", is ignored.
    if (!version.empty() && std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2)
        fail("unreadable version \"" + version + "\"");
    if (major < 3 || (major == 3 && minor < 7) || major > 4) fail("unsupported version \"" + version + "\"");
    m_v4 = major >= 4;
    m_normalisedCurveArrays = major == 3 && minor == 7;
}

// A parent must already be stored when its child is read. Its index is therefore below the
// child's, and no bone can be its own parent or part of a loop.
void Reader::readBones(const Json& bones) {
    if (!bones.is_array() || bones.empty()) fail("no bones");
    for (const Json& o : bones) {
        if (!o.is_object()) fail("a bone is not an object");
        BoneData b;
        b.name = text(o, "name");
        if (b.name.empty()) fail("a bone has no name");
        if (m_data->findBone(b.name) >= 0) fail("bone \"" + b.name + "\" appears twice");
        const std::string parent = text(o, "parent");
        if (!parent.empty()) {
            b.parent = m_data->findBone(parent);
            if (b.parent < 0) fail("bone \"" + b.name + "\" names parent \"" + parent + "\" before it exists");
        }
        // Length and position take the skeleton scale; angles and scale factors are kept as
        // written.
        b.length = number(o, "length", 0) * m_scale;
        b.x = number(o, "x", 0) * m_scale;
        b.y = number(o, "y", 0) * m_scale;
        b.rotation = number(o, "rotation", 0);
        b.scaleX = number(o, "scaleX", 1);
        b.scaleY = number(o, "scaleY", 1);
        b.shearX = number(o, "shearX", 0);
        b.shearY = number(o, "shearY", 0);
        // "inherit" wins over "transform" when both are given. The inner lookup runs first, so a
        // "transform" that is not a string fails even beside a good "inherit".
        std::string mode = text(o, "inherit", text(o, "transform", "normal"));
        if (mode == "normal") b.inherit = BoneInherit::Normal;
        else if (mode == "onlyTranslation") b.inherit = BoneInherit::OnlyTranslation;
        else if (mode == "noRotationOrReflection") b.inherit = BoneInherit::NoRotationOrReflection;
        else if (mode == "noScale") b.inherit = BoneInherit::NoScale;
        else if (mode == "noScaleOrReflection") b.inherit = BoneInherit::NoScaleOrReflection;
        else fail("bone \"" + b.name + "\" has unknown inherit mode \"" + mode + "\"");
        m_data->bones.push_back(std::move(b));
    }
}

// A slot's index is its place in the setup draw order, which readDrawOrder counts offsets from.
// Missing slots are accepted as none.
void Reader::readSlots(const Json& slots) {
    if (slots.is_null()) return;
    if (!slots.is_array()) fail("\"slots\" is not an array");
    for (const Json& o : slots) {
        if (!o.is_object()) fail("a slot is not an object");
        SlotData s;
        s.name = text(o, "name");
        if (s.name.empty()) fail("a slot has no name");
        if (m_data->findSlot(s.name) >= 0) fail("slot \"" + s.name + "\" appears twice");
        const std::string bone = text(o, "bone");
        // A slot without "bone" looks up "", a name no bone has, because readBones refuses it.
        s.bone = m_data->findBone(bone);
        if (s.bone < 0) fail("slot \"" + s.name + "\" names unknown bone \"" + bone + "\"");
        s.color = parseColor(text(o, "color", "ffffffff"), true);
        // Cannot be checked yet, as the skins come later; Reader::read checks it once they are all
        // in.
        s.attachment = text(o, "attachment");
        const std::string blend = text(o, "blend", "normal");
        if (blend == "normal") s.blend = SlotBlend::Normal;
        else if (blend == "additive") s.blend = SlotBlend::Additive;
        else if (blend == "multiply") s.blend = SlotBlend::Multiply;
        else if (blend == "screen") s.blend = SlotBlend::Screen;
        else fail("slot \"" + s.name + "\" has unknown blend \"" + blend + "\"");
        m_data->slots.push_back(std::move(s));
    }
}

// Works out the region's four corners in bone space and their texture coordinates. Both arrays run
// bottom-left, bottom-right, top-right, top-left, so index i must mean the same corner in each.
RegionAttachment Reader::readRegion(const std::string& key, const Json& o) {
    RegionAttachment a;
    // The name falls back to the key and the path to the name, so an entry with neither looks up
    // its own key in the atlas.
    a.name = text(o, "name", key);
    a.path = text(o, "path", a.name);
    a.x = number(o, "x", 0) * m_scale;
    a.y = number(o, "y", 0) * m_scale;
    a.rotation = number(o, "rotation", 0);
    a.scaleX = number(o, "scaleX", 1);
    a.scaleY = number(o, "scaleY", 1);
    a.width = number(o, "width", 32) * m_scale;
    a.height = number(o, "height", 32) * m_scale;
    a.color = parseColor(text(o, "color", "ffffffff"), true);
    const AtlasRegion* region = m_atlas.findRegion(a.path);
    if (!region) fail("region \"" + a.path + "\" is not in the atlas");
    const AtlasPage& page = m_atlas.pages()[region->page];
    // The texture coordinates below divide by the page size.
    if (page.width <= 0 || page.height <= 0) fail("the size of page \"" + page.file + "\" is unknown");
    a.page = region->page;

    // The rectangle the trimmed image covers inside the untrimmed one, in bone units.
    const float ow = region->originalWidth > 0 ? region->originalWidth : region->width;
    // A region without an original size counts as untrimmed.
    const float oh = region->originalHeight > 0 ? region->originalHeight : region->height;
    // Bone units per image pixel. With width 100, original width 50 and scaleX 1, sx is 2; a
    // trimmed width of 20 at offset 5 then spans x from -50 + 10 = -40 to -40 + 40 = 0. A size of
    // zero gives a factor of 0 instead of a division by zero.
    const float sx = ow > 0 ? a.width / ow * a.scaleX : 0;
    const float sy = oh > 0 ? a.height / oh * a.scaleY : 0;
    const float x1 = -a.width * a.scaleX * 0.5f + region->offsetX * sx;
    const float y1 = -a.height * a.scaleY * 0.5f + region->offsetY * sy;
    const float x2 = x1 + region->width * sx;
    const float y2 = y1 + region->height * sy;
    const float cornersX[4] = {x1, x2, x2, x1};
    const float cornersY[4] = {y1, y1, y2, y2};
    // Degrees to radians. The corners turn about the attachment's own origin and are then moved by
    // x and y: at 90 degrees a corner at (10, 0) lands at about (x, y + 10).
    const float r = a.rotation * 0.017453292519943295f;
    const float cs = eng::math::cos(r), sn = eng::math::sin(r);
    for (int i = 0; i < 4; ++i) {
        a.cornerX[i] = a.x + cs * cornersX[i] - sn * cornersY[i];
        a.cornerY[i] = a.y + sn * cornersX[i] + cs * cornersY[i];
    }
    // Fractions of the page, with v growing downwards, so the bottom corners take v2. The cast
    // avoids an integer division: x = 64 on a page 256 wide gives 0.25, not 0.
    const float u = region->x / static_cast<float>(page.width);
    const float v = region->y / static_cast<float>(page.height);
    const float u2 = (region->x + region->pageWidth()) / static_cast<float>(page.width);
    const float v2 = (region->y + region->pageHeight()) / static_cast<float>(page.height);
    if (region->rotated) {
        // Turned counter-clockwise on the page: the image's bottom-left sits at the block's
        // bottom-right, its top-left at the block's bottom-left.
        const float us[4] = {u2, u2, u, u}, vs[4] = {v2, v, v, v2};
        for (int i = 0; i < 4; ++i) a.u[i] = us[i], a.v[i] = vs[i];
    } else {
        const float us[4] = {u, u2, u2, u}, vs[4] = {v2, v2, v, v};
        for (int i = 0; i < 4; ++i) a.u[i] = us[i], a.v[i] = vs[i];
    }
    return a;
}

// Stores one skin. Slots must be read before this, since the attachment keys are built from slot
// indices. Null attachments give an empty skin, which still takes up its name.
void Reader::readSkin(const std::string& name, const Json& attachmentsBySlot) {
    if (m_data->findSkin(name)) fail("skin \"" + name + "\" appears twice");
    Skin skin;
    skin.name = name;
    if (!attachmentsBySlot.is_null()) {
        if (!attachmentsBySlot.is_object()) fail("skin \"" + name + "\" has no attachment map");
        for (auto& [slotName, entries] : attachmentsBySlot.items()) {
            const int slot = m_data->findSlot(slotName);
            if (slot < 0) fail("skin \"" + name + "\" names unknown slot \"" + slotName + "\"");
            if (!entries.is_object()) fail("skin \"" + name + "\" slot \"" + slotName + "\" is not an object");
            for (auto& [key, o] : entries.items()) {
                if (!o.is_object()) fail("attachment \"" + key + "\" is not an object");
                // Recorded before the type test, so slots and timelines may name an attachment of
                // a skipped kind without failing the file.
                m_knownAttachments.insert(Skin::keyFor(slot, key));
                const std::string type = text(o, "type", "region");
                if (type != "region") {
                    ++m_skipped;
                    m_skippedKinds.insert(type);
                    continue;
                }
                // Taken before push_back, so the size is the index the new attachment is about to
                // get.
                skin.byKey[Skin::keyFor(slot, key)] = static_cast<int>(skin.attachments.size());
                skin.attachments.push_back(readRegion(key, o));
            }
        }
    }
    // Lookups fall back to "default", so keep it first.
    if (name == "default") m_data->skins.insert(m_data->skins.begin(), std::move(skin));
    else m_data->skins.push_back(std::move(skin));
}

// Gives one time per key, index for index, for timelines and events alike. Equal neighbours are
// accepted. A missing time counts as 0, so it passes at the start but fails after a key at 0.5.
std::vector<float> Reader::readTimes(const Json& keys) {
    if (!keys.is_array()) fail("a timeline is not an array of keys");
    std::vector<float> times;
    for (const Json& k : keys) {
        if (!k.is_object()) fail("a key is not an object");
        const float t = number(k, "time", 0);
        if (t < 0 || (!times.empty() && t < times.back())) fail("key times go backwards");
        times.push_back(t);
    }
    return times;
}

// Sets how each key passes into the next. It reads the values back from `frames`, so they must be
// final before it runs. A key without a curve is left as it was added, just as for "linear".
void Reader::readCurves(const Json& keys, KeyFrames& frames, float valueScale) {
    const int channels = frames.channels();
    // The last key has nothing to pass into, so its curve is not read. Written as i + 1 < size(),
    // the test also holds for an empty timeline, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const Json& k = keys[i];
        auto it = k.find("curve");
        if (it == k.end() || it->is_null()) continue;
        const float t0 = frames.time(i), t1 = frames.time(i + 1);
        // Turns handles given as fractions of the segment into absolute times and values. Between
        // times 1 and 3 and values 10 and 20, the handle (0.25, 0.5) becomes time 1.5 and value
        // 15. The values in `frames` are already scaled, so valueScale is not applied again.
        auto fromFractions = [&](float cx1, float cy1, float cx2, float cy2) {
            for (int c = 0; c < channels; ++c) {
                const float v0 = frames.value(i, c), v1 = frames.value(i + 1, c);
                frames.setBezier(i, c, t0 + cx1 * (t1 - t0), v0 + cy1 * (v1 - v0), t0 + cx2 * (t1 - t0), v0 + cy2 * (v1 - v0));
            }
        };
        if (it->is_string()) {
            if (it->get<std::string>() == "stepped") frames.setStepped(i);
            else if (it->get<std::string>() != "linear") fail("unknown curve \"" + it->get<std::string>() + "\"");
        } else if (it->is_number()) {
            // 3.8 writes the first handle's x here and the rest in c2..c4, as fractions.
            fromFractions(number(k, "curve", 0), number(k, "c2", 0), number(k, "c3", 1), number(k, "c4", 1));
        } else if (it->is_array()) {
            std::vector<float> h;
            for (const Json& n : *it) {
                if (!n.is_number() || !std::isfinite(n.get<double>())) fail("a curve holds a non-number");
                h.push_back(n.get<float>());
            }
            // The version has to decide, because the length cannot: four numbers fit both a curve
            // of fractions and an absolute curve for one channel.
            if (m_normalisedCurveArrays) {
                if (h.size() != 4) fail("a curve array does not hold 4 numbers");
                fromFractions(h[0], h[1], h[2], h[3]);
            } else {
                // Four numbers for each channel in turn, so an x/y timeline needs 8 and those of y
                // start at h[4]. The value parts take valueScale, the times do not.
                if (h.size() != static_cast<size_t>(4 * channels))
                    fail("a curve array holds " + std::to_string(h.size()) + " numbers, not " + std::to_string(4 * channels));
                for (int c = 0; c < channels; ++c)
                    frames.setBezier(i, c, h[4 * c], h[4 * c + 1] * valueScale, h[4 * c + 2], h[4 * c + 3] * valueScale);
            }
        } else {
            fail("a curve is neither a name, a number nor an array");
        }
    }
}

// `fields` and `defs` need an entry for each channel, and the buffer allows at most 4 channels.
// Defaults are multiplied by valueScale as well. An empty key array gives empty frames, which
// readBoneTimelines drops.
KeyFrames Reader::readKeys(const Json& keys, int channels, const std::vector<const char*>& fields,
                           const std::vector<float>& defs, float valueScale, bool wrapRotation) {
    const std::vector<float> times = readTimes(keys);
    KeyFrames frames(channels);
    float v[4];
    for (size_t i = 0; i < times.size(); ++i) {
        for (int c = 0; c < channels; ++c) v[c] = number(keys[i], fields[c], defs[c]) * valueScale;
        frames.addKey(times[i], v);
    }
    // Each angle is rebuilt from the corrected one before it: 170 followed by -170 differs by
    // -340, which wraps to 20, so the second key becomes 190. This must come before readCurves,
    // whose fractional handles are worked out from these values.
    if (wrapRotation) {
        // 3.x keys may differ by more than half a turn; the bone still turns the short way.
        for (size_t i = 1; i < frames.size(); ++i)
            frames.value(i, 0) = frames.value(i - 1, 0) + wrapDegrees(frames.value(i, 0) - frames.value(i - 1, 0));
    }
    readCurves(keys, frames, valueScale);
    return frames;
}

// The channels run light r, g, b, then alpha when asked for, then dark r, g, b. `channels` must
// match what the other arguments fill in: 1 for alpha alone, up to 7 for light with alpha plus
// dark.
KeyFrames Reader::readColorKeys(const Json& keys, int channels, const char* lightField, bool lightAlpha, const char* darkField) {
    const std::vector<float> times = readTimes(keys);
    KeyFrames frames(channels);
    float v[7];
    for (size_t i = 0; i < times.size(); ++i) {
        int n = 0;
        if (lightField) {
            // A key without the light colour counts as white, and opaque where alpha is read.
            const Color4F c = parseColor(text(keys[i], lightField, lightAlpha ? "ffffffff" : "ffffff"), lightAlpha);
            v[n++] = c.r, v[n++] = c.g, v[n++] = c.b;
            if (lightAlpha) v[n++] = c.a;
        } else {
            // With no light field the key holds a plain number, the alpha, which is 1 when
            // missing.
            v[n++] = number(keys[i], "value", 1);
        }
        if (darkField) {
            // A missing dark colour counts as black.
            const Color4F d = parseColor(text(keys[i], darkField, "000000"), false);
            v[n++] = d.r, v[n++] = d.g, v[n++] = d.b;
        }
        frames.addKey(times[i], v);
    }
    readCurves(keys, frames, 1.0f);
    return frames;
}

// Adds one bone's timelines to `anim`. The name of each timeline picks the property, its key
// fields, the default of a missing value and whether the skeleton scale applies.
void Reader::readBoneTimelines(Animation& anim, const std::string& boneName, const Json& timelines) {
    const int bone = m_data->findBone(boneName);
    if (bone < 0) fail("animation \"" + anim.name + "\" names unknown bone \"" + boneName + "\"");
    if (!timelines.is_object()) fail("animation \"" + anim.name + "\" bone \"" + boneName + "\" is not an object");
    const char* angleField = m_v4 ? "value" : "angle";
    for (auto& [kind, keys] : timelines.items()) {
        BoneTimeline tl;
        tl.bone = bone;
        if (kind == "rotate") {
            tl.property = BoneProperty::Rotate;
            // Some writers use the other dialect's field name; accept either.
            const char* field = (!keys.empty() && keys.is_array() && keys[0].is_object() && !keys[0].contains(angleField) &&
                                 keys[0].contains(m_v4 ? "angle" : "value")) ? (m_v4 ? "angle" : "value") : angleField;
            // The first key alone settles the field for the whole timeline, while unwrapping
            // follows the version, whichever field is used.
            tl.keys = readKeys(keys, 1, {field}, {0}, 1.0f, !m_v4);
        } else if (kind == "translate") {
            tl.property = BoneProperty::Translate;
            // Offsets take the skeleton scale like the bone positions in readBones.
            tl.keys = readKeys(keys, 2, {"x", "y"}, {0, 0}, m_scale, false);
        } else if (kind == "scale") {
            tl.property = BoneProperty::Scale;
            // A missing axis means a factor of 1 here, not 0 as for the other properties.
            tl.keys = readKeys(keys, 2, {"x", "y"}, {1, 1}, 1.0f, false);
        } else if (kind == "shear") {
            tl.property = BoneProperty::Shear;
            tl.keys = readKeys(keys, 2, {"x", "y"}, {0, 0}, 1.0f, false);
        } else if (kind == "translatex" || kind == "translatey") {
            tl.property = kind == "translatex" ? BoneProperty::TranslateX : BoneProperty::TranslateY;
            tl.keys = readKeys(keys, 1, {"value"}, {0}, m_scale, false);
        } else if (kind == "scalex" || kind == "scaley") {
            tl.property = kind == "scalex" ? BoneProperty::ScaleX : BoneProperty::ScaleY;
            tl.keys = readKeys(keys, 1, {"value"}, {1}, 1.0f, false);
        } else if (kind == "shearx" || kind == "sheary") {
            tl.property = kind == "shearx" ? BoneProperty::ShearX : BoneProperty::ShearY;
            tl.keys = readKeys(keys, 1, {"value"}, {0}, 1.0f, false);
        } else {
            // An unknown kind is noted and passed over; it does not refuse the file.
            m_skippedKinds.insert(kind + " timeline");
            continue;
        }
        // A stored timeline therefore has at least one key.
        if (!tl.keys.empty()) anim.boneTimelines.push_back(std::move(tl));
    }
}

void Reader::readSlotTimelines(Animation& anim, const std::string& slotName, const Json& timelines) {
    const int slot = m_data->findSlot(slotName);
    if (slot < 0) fail("animation \"" + anim.name + "\" names unknown slot \"" + slotName + "\"");
    if (!timelines.is_object()) fail("animation \"" + anim.name + "\" slot \"" + slotName + "\" is not an object");
    for (auto& [kind, keys] : timelines.items()) {
        if (kind == "attachment") {
            AttachmentTimeline tl;
            tl.slot = slot;
            // times, names and hasName run in parallel, one entry for each key.
            tl.times = readTimes(keys);
            for (const Json& k : keys) {
                const std::string name = text(k, "name");
                // text() gives "" both for a missing name and for an empty one; this flag tells
                // them apart. contains() comes first because operator[] on a const object needs
                // the key to exist.
                const bool has = k.contains("name") && !k["name"].is_null();
                if (has && !m_knownAttachments.count(Skin::keyFor(slot, name)))
                    fail("animation \"" + anim.name + "\" shows unknown attachment \"" + name + "\" in slot \"" + slotName + "\"");
                tl.names.push_back(name);
                tl.hasName.push_back(has);
            }
            if (!tl.times.empty()) anim.attachmentTimelines.push_back(std::move(tl));
            continue;
        }
        SlotColorTimeline tl;
        tl.slot = slot;
        if (kind == "color" || kind == "rgba") {
            tl.kind = SlotColorTimeline::Kind::Rgba;
            tl.keys = readColorKeys(keys, 4, "color", true, nullptr);
        } else if (kind == "twoColor" || kind == "rgba2") {
            // The kind is the same as for a single colour with alpha; the 7 channels instead of 4
            // show that a dark colour follows.
            tl.kind = SlotColorTimeline::Kind::Rgba;
            tl.keys = readColorKeys(keys, 7, "light", true, "dark");
        } else if (kind == "rgb") {
            tl.kind = SlotColorTimeline::Kind::Rgb;
            tl.keys = readColorKeys(keys, 3, "color", false, nullptr);
        } else if (kind == "rgb2") {
            tl.kind = SlotColorTimeline::Kind::Rgb;
            tl.keys = readColorKeys(keys, 6, "light", false, "dark");
        } else if (kind == "alpha") {
            tl.kind = SlotColorTimeline::Kind::Alpha;
            // The null light field makes readColorKeys take the number in "value".
            tl.keys = readColorKeys(keys, 1, nullptr, false, nullptr);
        } else {
            m_skippedKinds.insert(kind + " timeline");
            continue;
        }
        if (!tl.keys.empty()) anim.colorTimelines.push_back(std::move(tl));
    }
}

// Stores for each key a full order, where order[i] is the slot at place i, or an empty one when
// the key has no offsets. With four slots and slot 0 moved by 2, place 2 gets slot 0, and slots 1,
// 2 and 3 fill places 0, 1 and 3: [1, 2, 0, 3].
void Reader::readDrawOrder(Animation& anim, const Json& keys) {
    const size_t n = m_data->slots.size();
    anim.drawOrder.times = readTimes(keys);
    for (const Json& k : keys) {
        std::vector<int> order;
        const Json& offsets = member(k, "offsets", Json::value_t::array);
        if (!offsets.is_null()) {
            // -1 marks a free place. An offsets array that is present but empty also comes here
            // and gives the setup order in full.
            order.assign(n, -1);
            std::vector<bool> listed(n, false);
            for (const Json& o : offsets) {
                if (!o.is_object()) fail("a draw order offset is not an object");
                const std::string slotName = text(o, "slot");
                const int slot = m_data->findSlot(slotName);
                if (slot < 0) fail("a draw order key names unknown slot \"" + slotName + "\"");
                const float offset = number(o, "offset", 0);
                const long at = slot + static_cast<long>(std::lround(offset));
                // The place must exist and be free, and the slot must not be listed twice. Each
                // entry then uses up one place and one slot, so there are as many holes as
                // unlisted slots and `next` stays within the array in the loop below.
                if (at < 0 || at >= static_cast<long>(n) || order[at] != -1 || listed[slot])
                    fail("a draw order key in \"" + anim.name + "\" does not fit the slots");
                order[at] = slot;
                listed[slot] = true;
            }
            // The unlisted slots fill the holes in their setup order.
            size_t next = 0;
            for (size_t i = 0; i < n; ++i) {
                if (order[i] != -1) continue;
                while (listed[next]) ++next;
                order[i] = static_cast<int>(next++);
            }
        }
        anim.drawOrder.orders.push_back(std::move(order));
    }
}

// Needs the bones, slots and known attachments in place, since the timelines are checked against
// them.
void Reader::readAnimation(const std::string& name, const Json& o) {
    if (!o.is_object()) fail("animation \"" + name + "\" is not an object");
    if (m_data->findAnimation(name)) fail("animation \"" + name + "\" appears twice");
    Animation anim;
    anim.name = name;
    const Json& bones = member(o, "bones", Json::value_t::object);
    if (!bones.is_null())
        for (auto& [boneName, timelines] : bones.items()) readBoneTimelines(anim, boneName, timelines);
    const Json& slots = member(o, "slots", Json::value_t::object);
    if (!slots.is_null())
        for (auto& [slotName, timelines] : slots.items()) readSlotTimelines(anim, slotName, timelines);
    const Json* order = nullptr;
    if (o.contains("drawOrder")) order = &o["drawOrder"];
    else if (o.contains("draworder")) order = &o["draworder"];
    if (order && !order->is_null()) readDrawOrder(anim, *order);
    // Comes after the timelines are read and before the events, which may only raise the duration.
    anim.computeDuration();
    // Events are not fired here, but an animation lasts until its last event too.
    const Json& events = member(o, "events", Json::value_t::array);
    if (!events.is_null())
        for (const float t : readTimes(events)) anim.duration = std::max(anim.duration, t);
    m_data->animations.push_back(std::move(anim));
}

// Runs the steps in the order their lookups need. A failure throws out of here, so a half-filled
// skeleton does not reach the caller.
std::shared_ptr<SkeletonData> Reader::read(const Json& root) {
    if (!root.is_object()) fail("the file is not a JSON object");
    m_data = std::make_shared<SkeletonData>();
    readVersion(root);
    // An empty list passes. "transform" is here a list at the top of the document, not the bone
    // field that readBones takes as an inherit mode.
    for (const char* kind : {"ik", "transform", "path", "physics"}) {
        auto it = root.find(kind);
        if (it != root.end() && it->is_array() && !it->empty())
            fail(std::string("it has ") + kind + " constraints, which this runtime does not pose");
    }
    // Missing bones are passed on as null, which readBones refuses; readSlots takes a null as no
    // slots.
    readBones(root.contains("bones") ? root["bones"] : Json());
    readSlots(root.contains("slots") ? root["slots"] : Json());
    if (root.contains("skins")) {
        const Json& skins = root["skins"];
        // In the array form a skin without a name counts as "default", so two of them fail as
        // duplicates. In the object form the key is the name.
        if (skins.is_array()) {
            for (const Json& s : skins) {
                if (!s.is_object()) fail("a skin is not an object");
                readSkin(text(s, "name", "default"), s.contains("attachments") ? s["attachments"] : Json());
            }
        } else if (skins.is_object()) {
            for (auto& [skinName, attachments] : skins.items()) readSkin(skinName, attachments);
        } else if (!skins.is_null()) {
            fail("\"skins\" is neither an array nor an object");
        }
    }
    // Waits until all skins are read, since any one of them may supply the attachment a slot
    // shows.
    for (const SlotData& s : m_data->slots) {
        const int slot = m_data->findSlot(s.name);
        if (!s.attachment.empty() && !m_knownAttachments.count(Skin::keyFor(slot, s.attachment)))
            fail("slot \"" + s.name + "\" shows unknown attachment \"" + s.attachment + "\"");
    }
    // nlohmann::json keeps object keys sorted, so the animations are stored by name and not in
    // file order.
    const Json& animations = member(root, "animations", Json::value_t::object);
    if (!animations.is_null())
        for (auto& [name, o] : animations.items()) readAnimation(name, o);
    return m_data;
}

// Call it after read(). With three "mesh" attachments passed over and nothing else, the sentence
// begins "skipped 3 attachment(s)" and ends in "(mesh)".
std::string Reader::notes() const {
    if (m_skipped == 0 && m_skippedKinds.empty()) return {};
    std::string kinds;
    for (const std::string& k : m_skippedKinds) kinds += (kinds.empty() ? "" : ", ") + k;
    return "skipped " + std::to_string(m_skipped) + " attachment(s) and what this runtime does not draw (" + kinds + ")";
}

}  // namespace

SkeletonJson::Result SkeletonJson::read(const std::string& jsonText, const TextureAtlas& atlas, float scale) {
    Result result;
    // NaN is not <= 0, so the second test alone would let it through.
    if (!std::isfinite(scale) || scale <= 0) {
        result.error = "the skeleton scale must be a positive number";
        return result;
    }
    try {
        const Json root = Json::parse(jsonText);
        Reader reader(atlas, scale);
        result.data = reader.read(root);
        // Reached only when the read succeeds; a failed result carries an error and no notes.
        result.notes = reader.notes();
    } catch (const LoadError& e) {
        result.error = e.what;
        result.data.reset();
    } catch (const Json::exception& e) {
        // This type covers the library's parse errors and also its type errors, so both are
        // reported as bad JSON.
        result.error = std::string("not valid JSON (") + e.what() + ")";
        result.data.reset();
    }
    return result;
}

}  // namespace eng
