/*
 * Hurts the live monsters on screen when eaten, shows how many died and plays an explosion on the
 * bottle. initResource() prepares the explosion sequence, eatProp() runs it, and its last step,
 * endExplode(), takes the prop off the shown list. m_exploded lets this happen once per prop.
 */
#include "props/BombProp.h"

#include "app/Units.h"
#include "data/GameData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "monsters/BasicMonster.h"
#include "monsters/MonsterFactory.h"
#include "props/PropFactory.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "world/ShownList.h"

namespace images = ResourceName::Image::Game;

BombProp* BombProp::create(PropLevel level) {
    auto* prop = new BombProp();
    return autoreleased(prop, prop->init(level));
}

BombProp::~BombProp() {
    // The explosion calls back into this prop.
    if (getSprite()) getSprite()->stopAction(m_explodeSequence);
}

void BombProp::initResource() {
    BasicProp::initResource();
    createContent(images::PROP_BOMB_HIGH);
    m_reward.create(this, images::GAME_KILLS, ResourceName::Image::Shared::SHARED_NUMBER_YELLOW, '0', "0");
    const char* const frames[EXPLODE_FRAME_COUNT] = {
        images::PROP_BOMB_EXPLODE_01, images::PROP_BOMB_EXPLODE_02, images::PROP_BOMB_EXPLODE_03,
        images::PROP_BOMB_EXPLODE_04, images::PROP_BOMB_EXPLODE_05, images::PROP_BOMB_EXPLODE_06};
    engine::Animation* animation = engine::Animation::create({}, Units::ANIMATION_FRAME_TIME);
    for (const char* name : frames) {
        // A missing picture only shortens the animation; the sequence still reaches endExplode().
        if (engine::SpriteFrame* frame = ResourceManager::getInstance()->createFrame(this, name, false)) {
            animation->addFrame(frame);
        }
    }
    // Built now but run only when the bottle is eaten, many frames later or never, so the prop
    // must hold a reference of its own.
    m_explodeSequence = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFunc::create(this, &BombProp::endExplode)}));
}

void BombProp::initPosition() {
    BasicProp::initPosition();
    layoutContent({-2.f, -20.f});
    m_reward.placeLabel(PropReward::LabelSide::RIGHT, {-100.f, 0.f});
}

// PropFactory makes its bombs at PROP_LEVEL_HIGH, so those multiply by 4.
int BombProp::getDamageMultiplier() const {
    switch (m_level) {
        case PROP_LEVEL_MEDIUM:
            return 2;
        case PROP_LEVEL_HIGH:
            return 4;
        default:
            return 1;
    }
}

// A bottle already exploding was eaten once; a second strike on its explosion sets nothing off.
void BombProp::eatProp() {
    if (m_exploded) return;
    // Set before the monsters are hit, so canBeEaten() is already false for anything the blast
    // calls.
    m_exploded = true;
    const int killed = explodeShownMonsters();
    m_reward.setText(Utils::itoa(killed));
    GameData::getInstance()->increaseBombCount(killed);
    engine::Sprite* bottle = getSprite();
    // Leaves the explosion as the only action on the bottle.
    bottle->stopAllActions();
    bottle->runAction(m_explodeSequence);
    // The content is a child of the bottle and would otherwise stay visible during the explosion.
    m_content->setVisible(false);
    showReward({30.f, 60.f}, ResourceName::Audio::PROP_BOMB);
}

int BombProp::explodeShownMonsters() const {
    const int multiplier = getDamageMultiplier();
    int killed = 0;
    walkShownList(MonsterFactory::getInstance()->getShownMonsters(), [multiplier, &killed](BasicItem* item) {
        auto* monster = static_cast<BasicMonster*>(item);
        // Monsters already dead are neither hit nor counted. With one dead, one killed and one
        // surviving, the result is 1.
        if (monster->isAlive() && monster->explode(multiplier)) ++killed;
    });
    return killed;
}

// Runs inside the bottle's own action, so it relies on removeShownProp() to autorelease the prop
// instead of releasing it at once.
void BombProp::endExplode() { PropFactory::getInstance()->removeShownProp(this); }
