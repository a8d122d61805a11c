/*
 * A bottle that adds one crystal to GameData when eaten, with a fixed "1" beside its reward icon.
 */
#include "props/CrystalProp.h"

#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"

CrystalProp* CrystalProp::create() {
    auto* prop = new CrystalProp();
    return autoreleased(prop, prop->init());
}

// The base needs a level, so the lowest is passed; nothing here reads it.
bool CrystalProp::init() { return BasicProp::init(PROP_LEVEL_LOW); }

void CrystalProp::initResource() {
    BasicProp::initResource();
    createContent(ResourceName::Image::Game::PROP_CRYSTAL);
    m_content->setScale(CONTENT_SCALE);
    // This strip begins at '.', not '0', so "1" lies three characters after its first cell.
    m_reward.create(this, ResourceName::Image::Shared::SHARED_CRYSTAL,
                    ResourceName::Image::Shared::SHARED_NUMBER_BLUE, '.', "1");
}

void CrystalProp::initPosition() {
    BasicProp::initPosition();
    layoutContent({-2.f, -20.f});
    m_reward.placeLabel(PropReward::LabelSide::LEFT, {40.f, 0.f});
}

void CrystalProp::eatProp() {
    showReward({-30.f, 100.f}, ResourceName::Audio::PROP_COIN);
    GameData::getInstance()->addGameCrystal();
}
