#pragma once
// The part of a picture worth drawing, and quads cut down to it. The GPU back-ends (GLES 2
// and SDL's accelerated renderers) fill every pixel a quad covers, clear or not; a quad cut
// to its picture's visible rectangle looks the same and fills less (the bath's full-screen
// tub layers are mostly clear).

#include <algorithm>
#include <cstdint>

#include "render/DrawList.h"

namespace eng {

/// Texels [x0, x1) x [y0, y1) of a picture, row 0 at the top. All zero: nothing visible.
struct VisibleRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool whole(int width, int height) const { return x0 == 0 && y0 == 0 && x1 == width && y1 == height; }
};

/// The bounding box of the texels whose alpha (`alphaAt(x, y)`) is not zero, grown by one
/// texel on each side (within the picture) so that smooth sampling at its edge reads the
/// same texels as the whole quad did.
template <class AlphaAt>
VisibleRect findVisibleRect(int width, int height, AlphaAt alphaAt) {
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        int first = 0;
        while (first < width && alphaAt(first, y) == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (alphaAt(last, y) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 <= x0) return {};
    return {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(width, x1 + 1), std::min(height, y1 + 1)};
}

/// Cuts one textured quad down to the part of its picture inside `visible`, where the quad
/// is a parallelogram showing an upright rectangle of the texture: the corners' texture
/// coordinates are clamped into the rectangle and their positions moved to match. A quad
/// of an all-clear picture collapses to a point. False, the quad left as it is, for quads
/// of any other shape.
bool trimQuadToVisible(Vertex quad[4], const VisibleRect& visible, int width, int height);

}  // namespace eng
