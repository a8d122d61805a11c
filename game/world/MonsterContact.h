#pragma once

namespace engine {
class Sprite;
}

// What the hero's collision tests ask of a shown monster. Monsters are run items (BasicItem) that
// also implement this.
class MonsterContact {
  public:
    // getMonsterType() of the monsters that shoot.
    static constexpr int ATTACK_MONSTER_TYPE = 2;

    virtual bool isAlive() const = 0;
    // The main sprite: its position and bounding box are the monster's box.
    virtual engine::Sprite* getMonster() const = 0;
    virtual bool isDefendShown() const = 0;
    // The sword's damage.
    virtual void hurtDamage() = 0;
    virtual bool isAttacking() const = 0;
    virtual int getMonsterType() const = 0;
    virtual int getAttackType() const = 0;
    // Whether its shots strike the hero's box, given by centre and size; above 0 is a hit.
    virtual int checkHeroCollision(float centreX, float centreY, float width, float height) = 0;
    // Dies without a kill of the hero's: the screen is cleared at a revive.
    virtual void commitSuicide() = 0;

  protected:
    ~MonsterContact() = default;
};
