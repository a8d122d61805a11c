/*
 * Keeps a screen or panel in the layer stack for as long as it is in use: construction and every
 * entry put it on top, and its exit takes it off and releases its resources. Touches that reach
 * the layer are tested against its rectangle and then forwarded to the menu dispatcher, which
 * holds the registered buttons.
 */
#include "ui/Layer.h"

#include "app/GameStatus.h"
#include "engine/input/Touch.h"
#include "resources/ResourceManager.h"
#include "ui/UILayerManager.h"

Layer::Layer() { UILayerManager::getInstance()->addLayerToTop(this); }

bool Layer::init() { return initWithColor(engine::Color4B{0, 0, 0, 0}); }

bool Layer::initWithColor(const engine::Color4B& color) {
    if (!engine::LayerColor::initWithColor(color)) return false;
    ignoreAnchorPointForPosition(false);
    return true;
}

void Layer::onEnter() {
    engine::LayerColor::onEnter();
    UILayerManager::getInstance()->addLayerToTop(this);
}

void Layer::onExit() {
    engine::LayerColor::onExit();
    unscheduleAllSelectors();
    UILayerManager* manager = UILayerManager::getInstance();
    manager->removeLayer(this);
    manager->clearRemovedLayers();
    ResourceManager::getInstance()->releaseResources(this);
    // LayerKeyDispatcher offers the back key to no layer while this flag is set; the exit of a
    // layer lifts that block.
    GameStatus::p_isSwitchingScene = false;
}

bool Layer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    // The point is in the layer's own space, so the rectangle starts at (0, 0) wherever the layer
    // stands. The claim holds even when no button lies under the touch.
    if (!engine::Rect(engine::Vec2(), getContentSize()).containsPoint(local)) return false;
    m_menuDispatcher.onTouchBegan(touch);
    return true;
}

void Layer::onTouchMoved(engine::Touch* touch) { m_menuDispatcher.onTouchMoved(touch); }

void Layer::onTouchEnded(engine::Touch* touch) { m_menuDispatcher.onTouchEnded(touch); }

void Layer::onTouchCancelled(engine::Touch* touch) { m_menuDispatcher.onTouchCancelled(touch); }

void Layer::registerMenuItem(engine::MenuItem* item) { m_menuDispatcher.addMenuItem(item); }
