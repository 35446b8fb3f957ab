#pragma once

#include "base/Geometry.h"

namespace eng {

/// One finger. Locations are in design units (y up); the view location is the raw window
/// position in pixels (y down) as the platform reported it.
class Touch {
public:
    Touch(int id, Vec2 design, Vec2 view) : m_id(id), m_location(design), m_previous(design), m_start(design), m_view(view) {}

    int id() const { return m_id; }
    Vec2 location() const { return m_location; }
    Vec2 previousLocation() const { return m_previous; }
    Vec2 startLocation() const { return m_start; }
    Vec2 locationInView() const { return m_view; }
    Vec2 delta() const { return m_location - m_previous; }

    void moveTo(Vec2 design, Vec2 view) {
        m_previous = m_location;
        m_location = design;
        m_view = view;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    Vec2 m_view;
};

}  // namespace eng
