#pragma once

#include "engine/base/Geometry.h"

// What a dying monster asks of the prop spawner: a prop of its choice started where the monster
// died, or none when it hands none out. The prop spawner registers itself.
class PropDrop {
  public:
    static PropDrop* getInstance() { return s_instance; }
    static void setInstance(PropDrop* drop) { s_instance = drop; }

    virtual void dropPropAt(const engine::Vec2& position) = 0;

  protected:
    ~PropDrop() = default;

  private:
    inline static PropDrop* s_instance = nullptr;
};
