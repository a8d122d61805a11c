/*
 * A bottle that gives the hero lives: eating it shows the icon, plays the sound and then passes
 * the lives to the stage.
 */
#include "props/LifeProp.h"

#include "props/PropFactory.h"
#include "resources/ResourceName.h"
#include "world/SpawnStage.h"

LifeProp* LifeProp::create(PropLevel level) {
    auto* prop = new LifeProp();
    return autoreleased(prop, prop->init(level));
}

void LifeProp::initResource() {
    BasicProp::initResource();
    createContent(ResourceName::Image::Game::PROP_LIFE_LOW);
    m_reward.create(this, ResourceName::Image::Game::GAME_LIFE_UP);
}

void LifeProp::initPosition() {
    BasicProp::initPosition();
    layoutContent({0.f, -25.f});
}

int LifeProp::getLifeCount() const {
    switch (m_level) {
        case PROP_LEVEL_MEDIUM:
            return 2;
        case PROP_LEVEL_HIGH:
            return 3;
        // Covers the low level, the one PropFactory asks for.
        default:
            return 1;
    }
}

void LifeProp::eatProp() {
    showReward({0.f, 100.f}, ResourceName::Audio::PROP_LIFE);
    // After leaveStage() there is no stage, and no lives are added.
    if (SpawnStage* stage = PropFactory::getInstance()->getStage()) stage->addHeroLives(getLifeCount());
}
