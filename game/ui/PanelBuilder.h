#pragma once

#include "engine/base/Color.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
}  // namespace engine

// Makes a panel's nodes through the resource manager for the panel and remembers whether anything
// was missing, so the panel can refuse to be created. A missing image gives an empty sprite that
// keeps the building going.
class PanelBuilder {
  public:
    explicit PanelBuilder(engine::Node* owner) : m_owner(owner) {}

    engine::Sprite* sprite(const char* name);
    // A number label of a digit strip; null (and incomplete) when the strip is missing.
    engine::LabelAtlas* number(const char* text, const char* digitImage, char firstChar);
    engine::LabelTTF* label(const char* text, const char* font, float size, const engine::Color3B& color);

    // A button of two images with its caption or icon centred on it.
    template <typename T>
    engine::MenuItemSprite* button(const char* normal, const char* pressed, const char* caption, T* target,
                                   void (T::*selector)(engine::Ref*)) {
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(sprite(normal), sprite(pressed), target, selector);
        addCentred(item, sprite(caption));
        return item;
    }

    bool isComplete() const { return m_isComplete; }

    // True when the advertising banner is shown and panels lift their content over it.
    static bool isBannerUp();
    static void addCentred(engine::Node* parent, engine::Node* child);

  private:
    engine::Node* m_owner;
    bool m_isComplete = true;
};
