/*
 * Chooses and creates the bottles of a run and keeps the list of those shown. cacheAllProps()
 * starts an empty list and registers the factory as prop spawner and as the target for dying
 * monsters. dropPropAt() goes through getProp(), which draws a kind for the game level and puts
 * the prop on the stage, and then gives it its birth position. Removal here only ends the listing;
 * BasicProp::removeFromScreen() takes the node away.
 */
#include "props/PropFactory.h"

#include <algorithm>

#include "data/GameData.h"
#include "props/BombProp.h"
#include "props/CoinProp.h"
#include "props/CrystalProp.h"
#include "props/LifeProp.h"
#include "props/PropPool.h"
#include "world/Random.h"
#include "world/SpawnStage.h"

namespace {

constexpr int PROP_Z_ORDER = 1;

enum class Kind { LIFE, COIN, BOMB, CRYSTAL };

// Level 1 never hands out a bomb; the draws from 0.9 up are the crystal's.
Kind chooseKind(int level, float r) {
    if (r >= 0.9f) return Kind::CRYSTAL;
    // A draw of 0.7 is a coin on level 1 and a bomb from level 2 on.
    if (level <= 1) return r < 0.45f ? Kind::LIFE : Kind::COIN;
    if (r < 0.3f) return Kind::LIFE;
    return r < 0.6f ? Kind::COIN : Kind::BOMB;
}

}  // namespace

PropFactory* PropFactory::getInstance() {
    static PropFactory factory;
    return &factory;
}

PropFactory::~PropFactory() { releaseAllProps(); }

void PropFactory::cacheAllProps(SpawnStage* stage) {
    releaseAllProps();
    m_stage = stage;
    m_shownProps.reserve(static_cast<std::size_t>(PropPool::getPoolSize() * PROP_POOL_COUNT));
    RunSpawners::setPropSpawner(this);
    PropDrop::setInstance(this);
}

void PropFactory::leaveStage(const SpawnStage* stage) {
    if (m_stage == stage) m_stage = nullptr;
}

void PropFactory::releaseAllProps() {
    ShownItems released;
    // Emptied first, so a removal during the release finds nothing to erase.
    released.swap(m_shownProps);
    for (engine::Retained<BasicItem>& prop : released) prop.reset();
}

BasicProp* PropFactory::getProp() {
    BasicProp* prop = createProp(GameData::getInstance()->getCurrentLevel(), randomUnit());
    // Without a stage this adds nothing, yet the prop is still returned.
    if (prop) addPropToScreen(prop);
    return prop;
}

BasicProp* PropFactory::createProp(int level, float r) {
    switch (chooseKind(level, r)) {
        case Kind::LIFE:
            return LifeProp::create(PROP_LEVEL_LOW);
        case Kind::COIN:
            return CoinProp::create(PROP_LEVEL_HIGH);
        case Kind::BOMB:
            return BombProp::create(PROP_LEVEL_HIGH);
        case Kind::CRYSTAL:
            break;
    }
    // When the count refuses, nothing drops; no other kind takes the crystal's place.
    return GameData::getInstance()->decreaseCrystalGainedCount() ? CrystalProp::create() : nullptr;
}

void PropFactory::addPropToScreen(BasicProp* prop) {
    if (!m_stage || !prop) return;
    m_stage->getStageNode()->addChild(prop, PROP_Z_ORDER);
    prop->setShown(true);
    m_shownProps.push_back(engine::Retained<BasicItem>::retain(prop));
}

void PropFactory::removeShownProp(BasicItem* item) {
    auto it = std::find(m_shownProps.begin(), m_shownProps.end(), item);
    // Covers null and props already removed, before the cast below.
    if (it == m_shownProps.end()) return;
    // Only addPropToScreen() fills the list, and only with props.
    auto* prop = static_cast<BasicProp*>(item);
    if (!prop->isShown()) return;
    prop->setShown(false);
    // The caller is often the prop's own step or action, which must be able to return.
    it->autorelease();
    m_shownProps.erase(it);
}

void PropFactory::dropPropAt(const engine::Vec2& position) {
    // The prop was added at its off-screen place, so its position has to be set in this same call,
    // before its next update().
    if (BasicProp* prop = getProp()) prop->setBornWithPosition(position);
}
