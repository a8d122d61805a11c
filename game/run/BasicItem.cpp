#include "run/BasicItem.h"

#include "engine/scene/Sprite.h"

BasicItem::~BasicItem() {
    if (m_sprite) m_sprite->release();
}

void BasicItem::setSprite(engine::Sprite* sprite) { engine::assignRetained(m_sprite, sprite); }
