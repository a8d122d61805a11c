/*
 * Checks what a struck bomb does to the monsters on screen and how long it stays there afterwards.
 * A test puts its monsters on screen, shows a bomb, then sets it off through eat() or the
 * collision check. The kills label can be read straight after the blast, while the weak monsters'
 * deaths are read once engine frames have played the explosion.
 */
#include "PropFixture.h"
#include "data/GameData.h"
#include "engine/scene/LabelAtlas.h"
#include "monsters/BossMonster.h"
#include "monsters/OriginMonster.h"
#include "props/BombProp.h"
#include "resources/ResourceName.h"
#include "run/CollisionManager.h"

namespace {

class BombPropTest : public PropFixture {
  protected:
    template <typename Monster>
    Monster* onScreen(Monster* monster) {
        MonsterFactory::getInstance()->addMonsterToScreen(monster);
        return monster;
    }
    BossMonster* strongMonster() { return onScreen(BossMonster::create(BOSS_TYPE_TWO, MONSTER_LEVEL_HIGH)); }
    OriginMonster* weakMonster() {
        return onScreen(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    }
    // Read from the hero data on each call, so the thresholds below follow the loaded data.
    static float damage() { return HeroData::getInstance()->getAttackDamage(); }
    // The bomb's explosion is six frames of 1/24 s.
    void letTheExplosionPlay() { frames(17); }
};

struct MultiplierCase {
    PropLevel level;
    int multiplier;
};

class BombMultiplierTest : public BombPropTest, public ::testing::WithParamInterface<MultiplierCase> {};

// Blood above four times the damage, the largest multiplier in the table, lets a boss survive each
// row, so the exact loss can be measured. A medium bomb takes twice the damage from both bosses;
// the loss is not shared between them.
TEST_P(BombMultiplierTest, EveryLiveMonsterOnScreenLosesTheSwordsDamageTimesTheMultiplier) {
    const MultiplierCase c = GetParam();
    BossMonster* first = strongMonster();
    BossMonster* second = strongMonster();
    ASSERT_GT(first->getBlood(), damage() * 4);
    const float firstBlood = first->getBlood();
    const float secondBlood = second->getBlood();
    eat(show(BombProp::create(c.level)));
    EXPECT_FLOAT_EQ(first->getBlood(), firstBlood - damage() * static_cast<float>(c.multiplier));
    EXPECT_FLOAT_EQ(second->getBlood(), secondBlood - damage() * static_cast<float>(c.multiplier));
    EXPECT_TRUE(first->isAlive());
}

INSTANTIATE_TEST_SUITE_P(Levels, BombMultiplierTest,
                         ::testing::Values(MultiplierCase{PROP_LEVEL_LOW, 1},
                                           MultiplierCase{PROP_LEVEL_MEDIUM, 2},
                                           MultiplierCase{PROP_LEVEL_HIGH, 4}));

// A high bomb deals four times the damage, which kills the two weak monsters and spares the boss.
// The suicide comes before the kill count is read, so that death stays out of the expected rise of
// two.
TEST_F(BombPropTest, TheKillsLabelShowsTheMonstersTheBombKilledAndTheRunRecordsThem) {
    OriginMonster* weakOne = weakMonster();
    OriginMonster* weakTwo = weakMonster();
    BossMonster* strong = strongMonster();
    OriginMonster* dead = weakMonster();
    ASSERT_LE(weakOne->getBlood(), damage() * 4);
    ASSERT_LE(weakTwo->getBlood(), damage() * 4);
    ASSERT_GT(strong->getBlood(), damage() * 4);
    dead->commitSuicide();
    const int killsBefore = data->getKillCount();

    BombProp* bomb = show(BombProp::create(PROP_LEVEL_HIGH));
    eat(bomb);
    EXPECT_EQ(bomb->getReward().getLabel()->getString(), "2");
    // This counts monsters killed by bombs, not bombs used: one bomb gives 2 here and 0 in the
    // next test.
    EXPECT_EQ(data->getBombCount(), 2);
    EXPECT_EQ(sounds(ResourceName::Audio::PROP_BOMB), 1u);
    EXPECT_FALSE(dead->isExploding()) << "a dead monster is not blown up again";
    letTheExplosionPlay();
    EXPECT_FALSE(weakOne->isAlive());
    EXPECT_FALSE(weakTwo->isAlive());
    EXPECT_TRUE(strong->isAlive());
    EXPECT_EQ(data->getKillCount(), killsBefore + 2);
}

TEST_F(BombPropTest, ABombWithNoMonsterOnScreenShowsZero) {
    BombProp* bomb = show(BombProp::create(PROP_LEVEL_HIGH));
    eat(bomb);
    EXPECT_EQ(bomb->getReward().getLabel()->getString(), "0");
    EXPECT_EQ(data->getBombCount(), 0);
}

TEST_F(BombPropTest, AStruckBombStaysOnScreenUntilItsExplosionEnds) {
    const engine::Vec2 hx = hero->getCurrentPosition();
    BombProp* bomb = show(BombProp::create(PROP_LEVEL_HIGH), {hx.x + 110, hx.y + 80});
    ASSERT_TRUE(CollisionManager::checkCollision());
    EXPECT_TRUE(isListed(bomb));
    EXPECT_TRUE(bomb->getSprite()->isVisible());
    EXPECT_FALSE(bomb->getContent()->isVisible()) << "the bottle shows the explosion, not its content";
    EXPECT_TRUE(bomb->getReward().getIcon()->isVisible());
    frames(10);
    EXPECT_TRUE(isListed(bomb)) << "0.17 s into an explosion of 0.25 s";
    frames(7);
    EXPECT_FALSE(isListed(bomb));
    EXPECT_FALSE(bomb->getSprite()->isVisible());
    EXPECT_TRUE(isOnTheRunLayer(bomb)) << "its kills label still fades";
    // Together with the 17 frames above this makes about 2.1 s, long enough for the label's fade
    // to end and take the bomb off the run layer.
    frames(110);
    EXPECT_FALSE(isOnTheRunLayer(bomb));
}

// eat() leaves a bomb in the shown list, so the second strike comes 0.05 s into the explosion. A
// second blast would double the loss of blood and the sound count.
TEST_F(BombPropTest, StrikingABombAgainWhileItExplodesSetsNothingOff) {
    BossMonster* strong = strongMonster();
    const float blood = strong->getBlood();
    BombProp* bomb = show(BombProp::create(PROP_LEVEL_LOW));
    eat(bomb);
    frames(3);
    eat(bomb);
    EXPECT_FLOAT_EQ(strong->getBlood(), blood - damage());
    EXPECT_EQ(sounds(ResourceName::Audio::PROP_BOMB), 1u);
}

TEST_F(BombPropTest, ABombThatDriftsOutWhileExplodingLeavesCleanly) {
    BombProp* bomb = show(BombProp::create(PROP_LEVEL_HIGH), {900, 300});
    eat(bomb);
    // One step left from -149 crosses the limit at -150.
    bomb->getSprite()->setPosition(-149.f, 300.f);
    bomb->update(FRAME);
    EXPECT_FALSE(isListed(bomb));
    EXPECT_FALSE(isOnTheRunLayer(bomb));
    // These frames outlast both the explosion and the label's fade, so their actions would have
    // run to the end on a bomb that has already left.
    letTheExplosionPlay();
    frames(130);
}

}  // namespace
