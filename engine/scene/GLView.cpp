/*
 * Converts points between window and design space by scaling each axis on its own and flipping y.
 */
#include "scene/GLView.h"

namespace eng {

Vec2 GLView::viewToDesign(Vec2 view) const {
    if (m_frame.width <= 0 || m_frame.height <= 0) return {};
    const float sx = m_design.width / m_frame.width;
    const float sy = m_design.height / m_frame.height;
    // With a 384x512 frame and a 768x1024 design, view y 512 gives 1024 - 512 * 2 = 0, the bottom
    // edge.
    return {view.x * sx, m_design.height - view.y * sy};
}

Vec2 GLView::designToView(Vec2 design) const {
    if (m_design.width <= 0 || m_design.height <= 0) return {};
    const float sx = m_frame.width / m_design.width;
    const float sy = m_frame.height / m_design.height;
    return {design.x * sx, (m_design.height - design.y) * sy};
}

}  // namespace eng
