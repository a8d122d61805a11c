#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger from down to up. Locations are in design points, origin at the bottom left.
class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    void moveTo(const Vec2& location);

  private:
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace engine
