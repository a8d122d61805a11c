#pragma once

#include "engine/director/AbstractUpdater.h"

// The per-frame hook: releases the layers taken off the layer stack during the frame.
class Updater : public engine::AbstractUpdater {
  public:
    static Updater* getInstance();
    void onEveryFrame(float dt) override;

  private:
    Updater() = default;
};
