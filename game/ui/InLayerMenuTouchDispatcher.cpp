/*
 * Turns one finger's touches into presses on a layer's registered items. m_currentItem is the item
 * shown as pressed and m_tracking blocks a second touch while a press lasts; began sets both,
 * moved updates them and finish clears them.
 */
#include "ui/InLayerMenuTouchDispatcher.h"

#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"

void InLayerMenuTouchDispatcher::addMenuItem(engine::MenuItem* item) { m_items.push_back(item); }

engine::MenuItem* InLayerMenuTouchDispatcher::itemForTouch(engine::Touch* touch) const {
    for (engine::MenuItem* item : m_items) {
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Tested in the item's own space, so its position and scale are already accounted for.
        const engine::Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const engine::Rect bounds(engine::Vec2(), item->getContentSize());
        if (bounds.containsPoint(local)) return item;
    }
    return nullptr;
}

bool InLayerMenuTouchDispatcher::onTouchBegan(engine::Touch* touch) {
    if (m_tracking) return false;
    m_currentItem = itemForTouch(touch);
    if (!m_currentItem || !m_currentItem->isEnabled()) return false;
    m_tracking = 1;
    m_currentItem->selected();
    return true;
}

void InLayerMenuTouchDispatcher::onTouchMoved(engine::Touch* touch) {
    if (!m_currentItem) return;
    engine::MenuItem* found = itemForTouch(touch);
    if (found == m_currentItem) return;
    m_currentItem->unselected();
    m_currentItem = found;
    if (found) {
        found->selected();
    } else {
        // Sliding off every item ends the press: sliding back does not revive it, but a new touch
        // may begin.
        m_tracking = 0;
    }
}

void InLayerMenuTouchDispatcher::onTouchEnded(engine::Touch*) { finish(true); }

void InLayerMenuTouchDispatcher::onTouchCancelled(engine::Touch*) { finish(false); }

void InLayerMenuTouchDispatcher::finish(bool activate) {
    engine::MenuItem* item = m_currentItem;
    // Cleared before activate, whose callback may leave this screen.
    m_currentItem = nullptr;
    m_tracking = 0;
    if (!item) return;
    item->unselected();
    if (activate) item->activate();
}
