/*
 * Turns the saved equipment levels into the hero's run statistics by linear formulas, stepped by
 * tens for the rocket. readHeroData reads the current GameSave levels afresh, so it must run again
 * after a level changes.
 */
#include "data/HeroData.h"

#include "data/GameSave.h"

namespace {

const GameSave& save() { return *GameSave::getInstance(); }

}  // namespace

HeroData* HeroData::getInstance() {
    static HeroData data;
    return &data;
}

void HeroData::readHeroData() {
    setLifeCount();
    setAttackDamage();
    setMoveSpeed();
    setAttackSpeed();
    setRocketSpeed();
    setDecreaseSpeedRatio();
}

void HeroData::setLifeCount() { m_lifeCount = save().getHeroArmorLevel() + 2; }

void HeroData::setAttackDamage() {
    m_attackDamage = static_cast<float>(save().getHeroSwordLevel() + 1) * 0.5f;
}

void HeroData::setMoveSpeed() { m_moveSpeed = static_cast<float>(save().getHeroBootsLevel()) * 0.5f + 39.5f; }

void HeroData::setAttackSpeed() {
    m_attackSpeed = static_cast<float>(save().getHeroBootsLevel()) * 0.5f + 35.5f;
}

void HeroData::setRocketSpeed() {
    const int level = save().getHeroRocketLevel();
    int speed = 530;
    // Each band of ten levels climbs faster: level 9 gives 55, level 10 gives 65, level 39 gives
    // 505. From level 40 no case matches and the initial 530 stays as the cap.
    switch (level / 10) {
        case 0:
            speed = 5 * level + 10;
            break;
        case 1:
            speed = 10 * level - 35;
            break;
        case 2:
            speed = 15 * level - 130;
            break;
        case 3:
            speed = 20 * level - 275;
            break;
    }
    m_rocketSpeed = static_cast<float>(speed);
}

void HeroData::setDecreaseSpeedRatio() {
    // Falls by 0.005 a level, from 0.305 at level 0 to 0.105 at level 40; nothing here clamps it.
    m_decreaseSpeedRatio = 0.305f - 0.005f * static_cast<float>(save().getHeroRocketLevel());
}
