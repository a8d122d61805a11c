#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// Base of every object of a run: a node with one main sprite and a frame step its owner calls.
class BasicItem : public engine::Node {
  public:
    void update(float dt) override = 0;
    engine::Sprite* getSprite() const { return m_sprite; }

  protected:
    BasicItem() = default;

    engine::Sprite* m_sprite = nullptr;
};
