#pragma once

#include "engine/base/Ref.h"
#include "engine/input/KeypadDispatcher.h"

// The game's only keypad delegate: offers the back key to the layers of the stack from the top down
// until one consumes it, and to none while a change of scene is under way.
class LayerKeyDispatcher : public engine::Ref, public engine::KeypadDelegate {
  public:
    static LayerKeyDispatcher* getInstance();

    void registerUIKeyDispatcher();
    void keyBackClicked() override;
    void keyMenuClicked() override {}

  private:
    LayerKeyDispatcher() = default;
};
