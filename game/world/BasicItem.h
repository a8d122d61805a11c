#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class MonsterContact;
class PropContact;

// Base of every object of a run. Its owner steps it; the engine never schedules it. The sprite is
// retained because some owners show it under another node than the item itself.
class BasicItem : public engine::Node {
  public:
    engine::Sprite* getSprite() const { return m_sprite; }
    void update(float dt) override = 0;
    // What the hero meets in a shown monster or prop; none for the other items.
    virtual MonsterContact* asMonsterContact() { return nullptr; }
    virtual PropContact* asPropContact() { return nullptr; }

  protected:
    BasicItem() = default;
    ~BasicItem() override;
    void setSprite(engine::Sprite* sprite);

  private:
    engine::Retained<engine::Sprite> m_sprite;
};
