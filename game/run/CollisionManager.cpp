/*
 * Tests the hero against what surrounds him with plain box arithmetic. The sword test has two
 * modes, chosen by the distance passed in: zero means contact and applies the damage or the
 * pick-up, while PRE_DISTANCE only plays the attack sound ahead of contact. Monsters are tried
 * before props, and the first hit ends the search. Attacks on the hero and the rising sea have
 * tests of their own. No state is kept here between calls.
 */
#include "run/CollisionManager.h"

#include <cmath>

#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceName.h"
#include "run/Hero.h"
#include "run/HeroOwner.h"
#include "run/SeaWater.h"
#include "world/BasicItem.h"
#include "world/MonsterContact.h"
#include "world/PropContact.h"
#include "world/RunSpawners.h"

namespace {

struct Box {
    float x, y, width, height;
};

Box boxOf(const engine::Sprite* sprite) {
    const engine::Size size = sprite->getBoundingBox().size;
    return {sprite->getPositionX(), sprite->getPositionY(), size.width, size.height};
}

bool swordReaches(const Box& box, float distance) {
    const engine::Vec2 hero = Hero::getInstance()->getCurrentPosition();
    return CollisionManager::isSwordHit(hero.x, hero.y, box.x, box.y, box.width, box.height, distance);
}

// The exact comparison works because checkPreCollision() passes the constant through unchanged. A
// computed distance that only comes close to 200 would not count.
bool isLookAhead(float distance) { return distance == CollisionManager::PRE_DISTANCE; }

}  // namespace

// Overlap is strict on both axes. With the hero at (0, 0) his centre is x 110 and the reference
// height is 80. For a target 80 high, distance 0 accepts y between 60 and 140, and distance 200
// widens that to -140 to 140, so the look-ahead reaches further down only.
bool CollisionManager::isSwordHit(float heroX, float heroY, float x, float y, float width, float height,
                                  float distance) {
    const float halfHero = HERO_SIZE_X / 2;
    if (std::fabs(heroX + HERO_OFFSET_X + halfHero - x) >= width / 2 + halfHero) return false;
    const float reference = heroY + HERO_OFFSET_Y;
    return reference - (y + height / 4) < distance && reference - (y - 3 * height / 4) > 0.f;
}

bool CollisionManager::checkCollision() { return checkCollisionDistance(0.f); }

bool CollisionManager::checkPreCollision() { return checkCollisionDistance(PRE_DISTANCE); }

bool CollisionManager::checkCollisionDistance(float distance) {
    // The short circuit keeps one call to one hit: props are tried only when no monster was
    // struck.
    return checkMonsterCollision(distance) || checkPropCollision(distance);
}

bool CollisionManager::checkMonsterCollision(float distance) {
    MonsterSpawner* spawner = RunSpawners::getMonsterSpawner();
    if (!spawner) return false;
    for (BasicItem* item : spawner->getShownMonsters()) {
        MonsterContact* monster = item->asMonsterContact();
        if (!monster || !monster->isAlive() || !monster->getMonster()) continue;
        if (!swordReaches(boxOf(monster->getMonster()), distance)) continue;
        if (isLookAhead(distance)) {
            AudioUtil::playSound(ResourceName::Audio::HERO_ATTACK);
            return true;
        }
        if (distance == 0.f) {
            if (monster->isDefendShown()) Hero::getInstance()->hurt();
            monster->hurtDamage();
            // Returning at once also avoids walking on through a list that hurtDamage() may have
            // changed.
            return true;
        }
    }
    return false;
}

bool CollisionManager::checkPropCollision(float distance) {
    PropSpawner* spawner = RunSpawners::getPropSpawner();
    if (!spawner) return false;
    for (BasicItem* item : spawner->getShownProps()) {
        PropContact* prop = item->asPropContact();
        if (!prop || !prop->canBeEaten() || !item->isVisible() || !item->getSprite()) continue;
        if (!swordReaches(boxOf(item->getSprite()), distance)) continue;
        if (isLookAhead(distance)) {
            AudioUtil::playSound(ResourceName::Audio::HERO_ATTACK);
            return true;
        }
        if (distance == 0.f) {
            prop->eatProp();
            GameData::getInstance()->increasePropCount();
            // An eaten bomb stays on the shown list. Other props are taken off in mid-walk, which
            // works only because the return follows directly.
            if (prop->getPropType() != PropContact::BOMB_TYPE) spawner->removeShownProp(item);
            return true;
        }
    }
    return false;
}

void CollisionManager::checkAttackCollision() {
    MonsterSpawner* spawner = RunSpawners::getMonsterSpawner();
    if (!spawner) return;
    const engine::Vec2 hero = Hero::getInstance()->getCurrentPosition();
    // A hero at (0, 0) gets the centre (110, 140).
    const float centreX = hero.x + HERO_OFFSET_X + HERO_SIZE_X / 2;
    const float centreY = hero.y + HERO_OFFSET_Y + HERO_SIZE_Y / 2;
    // A hurt monster may leave the list; the walk keeps to the list as it stood.
    const ShownItems& list = spawner->getShownMonsters();
    const std::vector<BasicItem*> shown(list.begin(), list.end());
    for (BasicItem* item : shown) {
        MonsterContact* monster = item->asMonsterContact();
        if (!monster || !monster->isAlive() || !monster->isAttacking()) continue;
        if (monster->getMonsterType() != MonsterContact::ATTACK_MONSTER_TYPE) continue;
        // There is no early exit, so two monsters whose attacks land in the same call bring two
        // hurt() calls.
        if (monster->checkHeroCollision(centreX, centreY, HERO_SIZE_X, HERO_SIZE_Y) > 0)
            Hero::getInstance()->hurt();
    }
}

void CollisionManager::checkWaterCollision() {
    Hero* hero = Hero::getInstance();
    HeroOwner* owner = hero->getOwner();
    if (!owner || !owner->getSeaWater()) return;
    const float crest = owner->getSeaWater()->getWaterHeight();
    const float heroTop = hero->getCurrentPosition().y + HERO_OFFSET_Y + HERO_SIZE_Y;
    GameData* data = GameData::getInstance();
    // The hero's top is his y plus 200, so at y 100 the crest must rise above 300. A crest at or
    // below zero does not count, nor does any crest while the game is finishing.
    if (heroTop < crest && crest > 0.f && !data->isGameFinishing()) {
        hero->resetHero();
        owner->showSaveMe();
        AudioUtil::playSound(ResourceName::Audio::GAME_OVER);
    }
}
