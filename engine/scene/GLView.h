#pragma once

#include "base/Geometry.h"

namespace eng {

/// The game's design space, portrait: what every platform shows until the game sets its
/// own, and what the runner and the page size their windows by.
inline constexpr Size kDesignSize{768, 1024};

/// The platform surface: its frame size in pixels and the design resolution shown on it
/// with the exact-fit policy (each axis stretched on its own, no border, no crop).
class GLView {
public:
    void setFrameSize(const Size& pixels) { m_frame = pixels; }
    const Size& frameSize() const { return m_frame; }
    void setDesignResolutionSize(const Size& design) { m_design = design; }
    const Size& designResolutionSize() const { return m_design; }

    /// Window pixels (y down) to design units (y up).
    Vec2 viewToDesign(Vec2 view) const;
    /// Design units (y up) to window pixels (y down).
    Vec2 designToView(Vec2 design) const;

private:
    Size m_frame = kDesignSize;
    Size m_design = kDesignSize;
};

}  // namespace eng
