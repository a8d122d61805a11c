#pragma once

#include "engine/base/Retained.h"
#include "ui/Layer.h"

namespace engine {
class LayerColor;
class NodeAction;
class Ref;
}  // namespace engine

// The store's screen: the six packs with their counts and prices, a buy button on each and a close
// button. The prices are those IAPData holds when the screen is built.
class IAPStoreLayer : public Layer {
  public:
    static IAPStoreLayer* create();
    bool init() override;

    // Closes the store, as the close button does.
    bool onKeyBackClicked() override;

    // The sender's tag is the pack's index.
    void buyCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    // The end of the leaving slide: back to the run when the store was pushed over one.
    void closeStore();

    engine::LayerColor* getContent() const { return m_content; }

  protected:
    IAPStoreLayer() = default;
    ~IAPStoreLayer() override;

  private:
    bool initBackdrop();
    bool initContent();
    bool initTitleAndCloseButton();
    bool initPackBox(int index);

    engine::LayerColor* m_content = nullptr;
    engine::Retained<engine::NodeAction> m_leavingAction;
};
