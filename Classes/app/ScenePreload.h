#pragma once
// The images each scene loads while it is built, so that the scene before it can have
// them decoded ahead (while it is still on show) and the building frame does no decoding.
// A name missing here only costs time; a test checks that each list holds what its scene
// loads. Which scenes a level tile leads to is in the activity table (Activities.h).

#include <string>
#include <vector>

/// The images `scene` (a class name: "Main_Screen", "P4_Bath_View", ...) loads while it
/// is built; empty for a name not known.
const std::vector<std::string>& ImagesBuiltBy(const std::string& scene);

/// Starts decoding the images of `scene` ahead. Call it from the scene on show, as soon as
/// it knows what comes next.
void PrefetchScene(const std::string& scene);
