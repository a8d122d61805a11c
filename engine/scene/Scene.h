#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. It is placed by its origin and is as large as the
// design area it was made for.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene();
};

}  // namespace engine
