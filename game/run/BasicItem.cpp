/*
 * Ties the main sprite and the resources taken in an item's name to the item's lifetime.
 */
#include "run/BasicItem.h"

#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"

BasicItem::~BasicItem() {
    ResourceManager::getInstance()->releaseResources(this);
    if (m_sprite) m_sprite->release();
}

void BasicItem::setSprite(engine::Sprite* sprite) { engine::assignRetained(m_sprite, sprite); }
