/*
 * Lets one bubble rise through the sea with a slowly growing upward speed, and recycles it from
 * the sea's bottom when it nears the crest or strays sideways. Start, end and size are all
 * measured against the sea's current height, so they follow the water as it moves.
 */
#include "run/SeaWaterBubble.h"

#include "app/Screen.h"
#include "app/Units.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "run/SeaWater.h"
#include "world/Random.h"

namespace {

// Height over the sea's bottom at which a bubble has grown to its largest.
constexpr float GROWTH_HEIGHT = 768.f;

}  // namespace

SeaWaterBubble* SeaWaterBubble::create(const SeaWater* sea) {
    return engine::autoreleasedIfInitialised(new SeaWaterBubble(sea),
                                             [](SeaWaterBubble* bubble) { return bubble->initBubble(); });
}

bool SeaWaterBubble::initBubble() {
    if (!BasicItem::init()) return false;
    engine::Sprite* sprite = ResourceManager::getInstance()->createSpriteOrPlaceholder(
        this, ResourceName::Image::Game::GAME_SEAWATER_BUBBLE);
    setSprite(sprite);
    addChild(sprite);
    resetPosition();
    return true;
}

void SeaWaterBubble::resetPosition() {
    const float x = randomUnit() * Screen::DESIGN_WIDTH;
    setPosition(x, m_sea->getCurrentBottomY());
    setScale(MIN_SCALE_RATIO);
    setVisible(true);
    // Maps a random 0.75 to a drift of 1 to the right, and 0.25 to 1 to the left.
    m_speedX = (2.f * randomUnit() - 1.f) * MAX_SPEED_X;
    m_speedY = randomUnit() * (MAX_SPEED_Y - MIN_SPEED_Y) + MIN_SPEED_Y;
}

void SeaWaterBubble::update(float dt) {
    const float x = getPositionX() + Units::perFrame(m_speedX, dt);
    const float y = getPositionY() + Units::perFrame(m_speedY, dt);
    m_speedY += Units::perFrame(GRAVITY_SPEED_Y, dt);
    setPosition(x, y);
    if (y >= m_sea->getCurrentTopY() || x <= -BORDER_DISTANCE ||
        x >= Screen::DESIGN_WIDTH + BORDER_DISTANCE) {
        setVisible(false);
        resetPosition();
    }
    // The scale is 0.25 at the bottom; the top limit lies 718 above it, giving about 1.18.
    setScale((y - m_sea->getCurrentBottomY()) / GROWTH_HEIGHT + MIN_SCALE_RATIO);
}
