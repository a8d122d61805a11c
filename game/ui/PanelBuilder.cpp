/*
 * Makes sprites and labels for one owner and sets m_isComplete to false at a failure, after which
 * nothing sets it back. A panel can therefore make all its nodes first and test once, before it
 * uses a label that may be null.
 */
#include "ui/PanelBuilder.h"

#include "app/GameStatus.h"
#include "data/GameSave.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"

engine::Sprite* PanelBuilder::sprite(const char* name) {
    if (engine::Sprite* made = ResourceManager::getInstance()->createSprite(m_owner, name)) return made;
    m_isComplete = false;
    return engine::Sprite::create();
}

engine::LabelAtlas* PanelBuilder::number(const char* text, const char* digitImage, char firstChar) {
    engine::LabelAtlas* made =
        ResourceManager::getInstance()->createDigitLabel(m_owner, text, digitImage, firstChar);
    if (!made) m_isComplete = false;
    return made;
}

engine::LabelTTF* PanelBuilder::label(const char* text, const char* font, float size,
                                      const engine::Color3B& color) {
    engine::LabelTTF* made = engine::LabelTTF::create(text, font, size);
    if (!made) {
        m_isComplete = false;
        return nullptr;
    }
    made->setColor(color);
    return made;
}

bool PanelBuilder::isBannerUp() {
    return GameSave::getInstance()->isAdStatusEnabled() && GameStatus::p_isAdLoaded;
}

void PanelBuilder::addCentred(engine::Node* parent, engine::Node* child) {
    // button() may pass on an item that could not be made. That case does not change m_isComplete,
    // so the panels test their buttons for null themselves.
    if (!parent || !child) return;
    parent->addChild(child);
    LayoutUtil::layoutParentCenter(child, 0, 0);
}
