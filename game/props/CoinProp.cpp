/*
 * A bottle that pays coins into GameData when eaten. initResource turns the level into an amount,
 * and that one field supplies both the number drawn on the reward label and the sum paid later.
 */
#include "props/CoinProp.h"

#include "data/GameData.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"

CoinProp* CoinProp::create(PropLevel level) {
    auto* prop = new CoinProp();
    return autoreleased(prop, prop->init(level));
}

void CoinProp::initResource() {
    BasicProp::initResource();
    createContent(ResourceName::Image::Game::PROP_COIN_HIGH);
    // The amount must be set before the reward is created below, because the label's text is made
    // from it once.
    switch (m_level) {
        case PROP_LEVEL_LOW:
            m_coinCount = COIN_COUNT_LEVEL_ONE;
            break;
        case PROP_LEVEL_MEDIUM:
            m_coinCount = COIN_COUNT_LEVEL_TWO;
            break;
        case PROP_LEVEL_HIGH:
            m_coinCount = COIN_COUNT_LEVEL_THREE;
            break;
    }
    m_reward.create(this, ResourceName::Image::Shared::SHARED_COIN,
                    ResourceName::Image::Shared::SHARED_NUMBER_YELLOW, '0', Utils::itoa(m_coinCount));
}

void CoinProp::initPosition() {
    BasicProp::initPosition();
    layoutContent({0.f, -20.f});
    m_reward.placeLabel(PropReward::LabelSide::LEFT, {40.f, 0.f});
}

void CoinProp::eatProp() {
    showReward({-30.f, 100.f}, ResourceName::Audio::PROP_COIN);
    GameData* data = GameData::getInstance();
    data->addGameCoin(m_coinCount);
    // The payment is the same whatever the level; this switch only picks the statistic that goes
    // up.
    switch (m_level) {
        case PROP_LEVEL_LOW:
            data->addGameCoinLowCount();
            break;
        case PROP_LEVEL_MEDIUM:
            data->addGameCoinMediumCount();
            break;
        case PROP_LEVEL_HIGH:
            data->addGameCoinHighCount();
            break;
    }
}
