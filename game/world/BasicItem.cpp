/*
 * Keeps a run item's sprite retained and gives back the item's resources on destruction.
 */
#include "world/BasicItem.h"

#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"

BasicItem::~BasicItem() { ResourceManager::getInstance()->releaseResources(this); }

void BasicItem::setSprite(engine::Sprite* sprite) {
    m_sprite = engine::Retained<engine::Sprite>::retain(sprite);
}
