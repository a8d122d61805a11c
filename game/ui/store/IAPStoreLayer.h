#pragma once

#include <array>

#include "engine/base/Retained.h"
#include "ui/Layer.h"
#include "ui/store/IAPData.h"

namespace engine {
class LayerColor;
class MenuItemSprite;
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
    const IAPStoreLayer* asStore() const override { return this; }

    // The sender's tag is the pack's index.
    void buyCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);
    // The end of the leaving slide: back to the run when the store was pushed over one.
    void closeStore();

    engine::LayerColor* getContent() const { return m_content; }
    // The buy button of the pack at an index of IAPData's packs; null outside them.
    engine::MenuItemSprite* getBuyButton(int index) const;

  protected:
    IAPStoreLayer() = default;
    ~IAPStoreLayer() override;

  private:
    bool initBackdrop();
    bool initContent();
    bool initTitleAndCloseButton();
    bool initPackBox(int index);

    engine::LayerColor* m_content = nullptr;
    std::array<engine::MenuItemSprite*, IAPData::ITEM_COUNT> m_buyButtons{};
    engine::Retained<engine::NodeAction> m_leavingAction;
};
