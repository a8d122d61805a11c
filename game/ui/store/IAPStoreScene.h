#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Scene.h"

class IAPStoreLayer;

// The store as a scene of its own: it replaces the equipment screen or the result panel's scene, or is
// pushed over a run whose continue offer waits for crystals. It tells IAPManager while it is shown.
class IAPStoreScene : public engine::Scene {
  public:
    static IAPStoreScene* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    IAPStoreLayer* getIAPStoreLayer() const { return m_layer; }

  protected:
    IAPStoreScene() = default;
    ~IAPStoreScene() override;

  private:
    engine::Retained<IAPStoreLayer> m_layer;
};
