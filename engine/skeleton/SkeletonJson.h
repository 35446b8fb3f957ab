#pragma once

#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"
#include "skeleton/TextureAtlas.h"

namespace eng {

/// Reads a skeleton in the Spine JSON layout (3.7/3.8 and 4.x dialects, told apart by the
/// file's "spine" version) against a parsed atlas.
///
/// What it reads: bones with every inherit mode, slots, skins in object and array form,
/// region attachments, bone rotate/translate/scale/shear timelines (and the 4.x one-axis
/// forms), slot attachment and colour timelines, draw order keys. Other attachment kinds
/// (mesh, clipping, ...) are skipped, noted in `notes`. A file with ik, transform, path or
/// physics constraints is refused: posing it without them would look wrong without saying
/// so. Events, deform and sequence timelines are ignored.
class SkeletonJson {
public:
    struct Result {
        std::shared_ptr<SkeletonData> data;  // nullptr on failure
        std::string error;  // why it failed, one sentence
        std::string notes;  // what was skipped, one sentence ("" when nothing)
    };

    /// `scale` multiplies every length and position (not the scale keys).
    static Result read(const std::string& jsonText, const TextureAtlas& atlas, float scale);
};

}  // namespace eng
