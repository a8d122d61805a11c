/*
 * Checks the kinds of monsters against tables and scripted situations: the values they are born
 * with, their arc, the shield, the ways they die and what a kill adds to the run. A case creates a
 * monster, usually puts it on screen through the fixture's show, forces the state it needs, and
 * then drives it in two separate ways. Calling update moves the monster, while engine frames run
 * its actions, so a case that calls frames alone proves that the effect comes from actions. Kill
 * count, speed, sounds and prop drops are read back from objects that belong to the fixture or the
 * game and are shared by the monsters of a case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "MonsterFixture.h"
#include "effects/ShaderEffectSprite.h"
#include "effects/ShaderManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LabelAtlas.h"
#include "monsters/AttackBulletMonster.h"
#include "monsters/AttackFireBallMonster.h"
#include "monsters/AttackLaserMonster.h"
#include "monsters/BossMonster.h"
#include "monsters/DefenseMonster.h"
#include "monsters/OriginMonster.h"
#include "run/CollisionManager.h"
#include "support/ScriptedDraws.h"

namespace {

namespace audio = ResourceName::Audio;

// Adds nothing to the fixture; it gives these cases a suite name of their own.
class MonsterTest : public MonsterFixture {};

// One row of the expected values. The three-element arrays are indexed directly by MonsterLevel,
// so low, medium and high have to stay 0, 1 and 2 in that order.
struct KindCase {
    const char* name;
    // Hides the difference between the factories: some take a type and a level, others the level
    // alone, and each returns its own class.
    std::function<BasicMonster*(MonsterLevel)> create;
    float blood[3];
    float addSpeed[3];
    float scale[3];
    // 0 for the plain kinds, 1 for the shielded ones and 2 for the attacking ones, bosses
    // included.
    int monsterType;
    // -1 for a kind that does not attack; the two bosses share the value 3.
    int attackType;
};

// A change to the balance of a kind has to be made in this table too, since the numbers are
// written out here and not read from the code under test.
TEST_F(MonsterTest, EveryKindAndLevelHasItsBloodAddSpeedScaleAndTypes) {
    const KindCase cases[] = {
        {"plain one",
         [](MonsterLevel l) { return OriginMonster::create(ORIGIN_TYPE_ONE, l); },
         {1, 2, 4},
         {1, 2, 3},
         {0.75f, 0.65f, 0.65f},
         0,
         -1},
        {"plain two",
         [](MonsterLevel l) { return OriginMonster::create(ORIGIN_TYPE_TWO, l); },
         {2, 4, 8},
         {2, 3, 4},
         {0.75f, 0.65f, 0.65f},
         0,
         -1},
        {"plain three",
         [](MonsterLevel l) { return OriginMonster::create(ORIGIN_TYPE_THREE, l); },
         {4, 8, 16},
         {3, 4, 5},
         {0.75f, 0.55f, 0.5f},
         0,
         -1},
        {"plain four",
         [](MonsterLevel l) { return OriginMonster::create(ORIGIN_TYPE_FOUR, l); },
         {8, 16, 32},
         {4, 5, 6},
         {0.65f, 0.6f, 0.5f},
         0,
         -1},
        {"shielded one",
         [](MonsterLevel l) { return DefenseMonster::create(DEFENSE_TYPE_ONE, l); },
         {1, 4, 8},
         {2, 3, 4},
         {0.75f, 0.7f, 0.65f},
         1,
         -1},
        {"shielded two",
         [](MonsterLevel l) { return DefenseMonster::create(DEFENSE_TYPE_TWO, l); },
         {3, 9, 18},
         {3, 4, 5},
         {0.9f, 0.8f, 0.65f},
         1,
         -1},
        {"shielded three",
         [](MonsterLevel l) { return DefenseMonster::create(DEFENSE_TYPE_THREE, l); },
         {6, 15, 30},
         {4, 5, 6},
         {0.95f, 0.7f, 0.7f},
         1,
         -1},
        {"bullet",
         [](MonsterLevel l) { return AttackBulletMonster::create(l); },
         {3, 6, 12},
         {3, 4, 5},
         {0.65f, 0.65f, 0.65f},
         2,
         0},
        {"laser",
         [](MonsterLevel l) { return AttackLaserMonster::create(l); },
         {6, 12, 24},
         {4, 5, 6},
         {0.65f, 0.65f, 0.65f},
         2,
         1},
        {"fireball",
         [](MonsterLevel l) { return AttackFireBallMonster::create(l); },
         {10, 20, 40},
         {5, 6, 7},
         {0.65f, 0.65f, 0.65f},
         2,
         2},
        {"boss one",
         [](MonsterLevel l) { return BossMonster::create(BOSS_TYPE_ONE, l); },
         {12, 25, 50},
         {6, 7, 8},
         {0.75f, 0.75f, 0.75f},
         2,
         3},
        {"boss two",
         [](MonsterLevel l) { return BossMonster::create(BOSS_TYPE_TWO, l); },
         {15, 30, 60},
         {7, 8, 9},
         {0.75f, 0.75f, 0.75f},
         2,
         3},
    };
    // Twelve kinds at three levels give 36 monsters. None is put on screen, so the values are
    // those left by creation alone, before any step or action.
    for (const KindCase& kind : cases) {
        for (MonsterLevel level : {MONSTER_LEVEL_LOW, MONSTER_LEVEL_MEDIUM, MONSTER_LEVEL_HIGH}) {
            // The checks below are shared by all rows, so the trace is what tells which kind and
            // level a failure belongs to.
            SCOPED_TRACE(std::string(kind.name) + " at level " + std::to_string(level));
            BasicMonster* monster = kind.create(level);
            // A null here ends the whole test and not just this row, because the checks below
            // dereference the monster.
            ASSERT_NE(monster, nullptr);
            EXPECT_FLOAT_EQ(monster->getBlood(), kind.blood[level]);
            EXPECT_FLOAT_EQ(monster->getFullBlood(), kind.blood[level]);
            EXPECT_FLOAT_EQ(monster->getAddSpeed(), kind.addSpeed[level]);
            EXPECT_FLOAT_EQ(monster->getScaleRatio(), kind.scale[level]);
            // The ratio has to be applied to the sprite as well as stored, so the same number is
            // checked in both places.
            EXPECT_FLOAT_EQ(monster->getMonster()->getScale(), kind.scale[level]);
            EXPECT_EQ(monster->getMonsterType(), kind.monsterType);
            EXPECT_EQ(monster->getAttackType(), kind.attackType);
            EXPECT_TRUE(monster->isAlive());
            EXPECT_FLOAT_EQ(monster->getMonster()->getPositionY(), BasicMonster::BORN_HEIGHT);
            // The body shows a picture of the sheets, not an empty stand-in.
            EXPECT_GT(monster->getMonster()->getContentSize().width, 0.f);
            // Damage 1 (sword level 1): the bar only where one hit does not kill.
            EXPECT_EQ(monster->getBloodBackground()->isVisible(), kind.blood[level] > 1.f);
        }
    }
}

// Birth values are drawn at random, so many births are sampled and checked against ranges rather
// than exact values. A bound that is broken rarely can still slip through a run.
TEST_F(MonsterTest, BirthSpeedsAndPlacesStayInTheirRanges) {
    for (int i = 0; i < 200; ++i) {
        auto* monster = Open<OriginMonster>::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW);
        const float speedX = monster->m_speedX;
        const float x = monster->getMonster()->getPositionX();
        // The sign of the horizontal speed is its direction, so the limits apply to its size.
        EXPECT_GE(std::fabs(speedX), BasicMonster::MIN_SPEED_X);
        EXPECT_LE(std::fabs(speedX), BasicMonster::MAX_SPEED_X);
        EXPECT_GE(monster->m_speedY, BasicMonster::MIN_SPEED_Y);
        EXPECT_LE(monster->m_speedY, BasicMonster::MAX_SPEED_Y);
        // Born on the side it moves away from.
        if (speedX >= 0) {
            // The two ranges mirror each other on a screen 1024 wide: 1024 - 812 = 212 and 1024 -
            // 424 = 600. They overlap between 424 and 600, so the position alone does not give the
            // direction.
            EXPECT_GE(x, 212.f);
            EXPECT_LE(x, 600.f);
        } else {
            EXPECT_GE(x, 424.f);
            EXPECT_LE(x, 812.f);
        }
    }
}

// Damage 1.5 against 2 blood makes the first hit leave a remainder and the second overshoot, which
// covers both the bar and the stop at zero.
TEST_F(MonsterTest, SwordHitsTakeTheDamageAndTheHitThatReachesZeroKills) {
    setSwordLevel(2);                                                                 // damage 1.5
    auto* monster = show(OriginMonster::create(ORIGIN_TYPE_TWO, MONSTER_LEVEL_LOW));  // 2 blood, adds 2
    ASSERT_TRUE(monster->getBloodBackground()->isVisible());
    const float speed = data->getSpeed();
    // Taken before the hit, to show that the bar shrinks towards its left end instead of its
    // middle.
    const float barLeft = monster->getBloodBar()->getBoundingBox().getMinX();

    monster->hurtDamage();
    frames(1);
    EXPECT_TRUE(monster->isAlive());
    EXPECT_FLOAT_EQ(monster->getBlood(), 0.5f);
    // The bar shows the share of the full blood: 2 - 1.5 = 0.5, and 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(monster->getBloodBar()->getScaleX(), 0.25f);
    EXPECT_NEAR(monster->getBloodBar()->getBoundingBox().getMinX(), barLeft, 0.01f);
    EXPECT_EQ(sounds(audio::MONSTER_HIT_UNDEAD), 1u);
    EXPECT_LT(monster->getMonster()->getColor().g, 90) << "red at once, then back to normal";
    // Half a second, enough for the red to fade; the monster is never updated here, so the colour
    // returns through an action.
    frames(30);
    EXPECT_EQ(monster->getMonster()->getColor(), (engine::Color3B{255, 255, 255}));

    monster->hurtDamage();
    EXPECT_FALSE(monster->isAlive());
    // 0.5 - 1.5 would be -1; the blood stops at zero instead.
    EXPECT_FLOAT_EQ(monster->getBlood(), 0.f);
    EXPECT_EQ(data->getKillCount(), 1);
    EXPECT_EQ(data->getContinueKillCount(), 1);
    // The kill adds the monster's own 2 and the bonus of the saved boots level, which is read here
    // rather than assumed.
    EXPECT_FLOAT_EQ(data->getSpeed(), speed + 2.f + GameSave::getInstance()->getAddSpeedPlusValue());
    EXPECT_EQ(sounds(audio::MONSTER_HIT_DEAD), 1u);
    // From death on the whole body is replaced by its two halves.
    EXPECT_FALSE(monster->getMonster()->isVisible());
    EXPECT_TRUE(monster->getLeftHalf()->isVisible());
    EXPECT_TRUE(monster->getRightHalf()->isVisible());

    monster->hurtDamage();
    EXPECT_EQ(data->getKillCount(), 1) << "a dead monster does not die again";
}

// The boundary of both rules: 1 blood less 1 damage is exactly zero and already kills, and a bar
// is shown only where the blood is greater than the damage.
TEST_F(MonsterTest, BloodEqualToTheDamageDiesAtOnceAndNeverShowedItsBar) {
    auto* monster = show(DefenseMonster::create(DEFENSE_TYPE_ONE, MONSTER_LEVEL_LOW));  // 1 blood, damage 1
    EXPECT_FALSE(monster->getBloodBackground()->isVisible());
    monster->hurtDamage();
    EXPECT_FALSE(monster->isAlive());
    EXPECT_EQ(data->getKillCount(), 1);
}

// The two parts of the bonus have separate labels, so the 3 of the kind and the 0.5 of the boots
// are checked apart and not as 3.5.
TEST_F(MonsterTest, TheSpeedIndicatorShowsTheWholeAddSpeedAndTheBootsBonusThenFades) {
    for (int i = 0; i < 2; ++i) GameSave::getInstance()->upgradeHeroBootsLevel();       // plus 0.5
    auto* monster = show(OriginMonster::create(ORIGIN_TYPE_THREE, MONSTER_LEVEL_LOW));  // adds 3
    monster->commitSuicide();
    EXPECT_TRUE(monster->getSpeedArrow()->isVisible());
    EXPECT_EQ(monster->getAddSpeedLabel()->getString(), "3");
    EXPECT_EQ(monster->getAddSpeedPlusLabel()->getString(), "0.5");
    EXPECT_FLOAT_EQ(monster->getAddSpeedPlus(), 0.5f);
    // About 1.6 seconds at 60 frames a second, by which time the arrow has faded completely.
    frames(95);
    EXPECT_EQ(monster->getSpeedArrow()->getOpacity(), 0);
}

// The result of explode tells whether this explosion will kill. It is false both for a monster
// that survives and for a refused call, so the blood has to be checked to tell the two apart.
TEST_F(MonsterTest, ABombKillsAtTheEndOfItsExplosionAndIsRefusedWhileOneRuns) {
    auto* strong = show(OriginMonster::create(ORIGIN_TYPE_FOUR, MONSTER_LEVEL_LOW));  // 8 blood
    auto* weak = show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));     // 1 blood

    EXPECT_FALSE(strong->explode(3));
    // 8 - 3 = 5: the blood is taken at the call, while the death of a monster that runs out waits
    // for the end of the explosion.
    EXPECT_FLOAT_EQ(strong->getBlood(), 5.f);
    EXPECT_FALSE(strong->explode(3)) << "one explosion at a time";
    EXPECT_FLOAT_EQ(strong->getBlood(), 5.f);

    EXPECT_TRUE(weak->explode(1));
    EXPECT_TRUE(weak->isAlive()) << "the death waits for the explosion's frames";
    // A third of a second of frames without any update: the explosion and the death at its end are
    // run by actions.
    frames(20);
    EXPECT_FALSE(weak->isAlive());
    EXPECT_EQ(data->getKillCount(), 1);
    EXPECT_EQ(sounds(audio::MONSTER_HIT_DEAD), 0u) << "bomb kills are silent";

    EXPECT_TRUE(strong->isAlive());
    // The same frames finished the explosion of the strong monster, which is what lets the next
    // bomb through.
    EXPECT_FALSE(strong->isExploding());
    EXPECT_FLOAT_EQ(strong->getBloodBar()->getScaleX(), 5.f / 8.f);
    // 5 - 5 = 0 counts as a kill, the same boundary as for a sword hit.
    EXPECT_TRUE(strong->explode(5));
    frames(20);
    EXPECT_FALSE(strong->isAlive());
    EXPECT_EQ(data->getKillCount(), 2);
}

TEST_F(MonsterTest, SuicideKillsOnceWithTheBonus) {
    auto* monster = show(DefenseMonster::create(DEFENSE_TYPE_THREE, MONSTER_LEVEL_HIGH));
    const float speed = data->getSpeed();
    monster->commitSuicide();
    monster->commitSuicide();
    EXPECT_FALSE(monster->isAlive());
    EXPECT_EQ(data->getKillCount(), 1);
    // The table's 6 for this kind at the high level, added once despite two calls. No boots were
    // upgraded here, so there is no further bonus.
    EXPECT_FLOAT_EQ(data->getSpeed(), speed + 6.f);
    EXPECT_EQ(sounds(audio::MONSTER_HIT_DEAD), 1u);
}

// Both sides of the threshold are tried, 0.05 below it and 0.05 above it, so the probability can
// be retuned without touching the test.
TEST_F(MonsterTest, APropIsAskedForWhenTheDeathDrawIsAboveTheThreshold) {
    for (bool above : {false, true}) {
        SCOPED_TRACE(above);
        // The recorder belongs to the fixture and outlives a round, so each round starts with an
        // empty list.
        propDrop.drops.clear();
        // Created and placed before the draw is scripted; the random draws of a birth would
        // otherwise come ahead of the draw of the death.
        auto* monster = show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
        monster->getMonster()->setPosition(300, 250);
        // The first draw of a death decides the prop.
        const ScriptedDraws deathDraw{BasicMonster::PROP_SHOW_PROBABILITY + (above ? 0.05f : -0.05f)};
        monster->commitSuicide();
        // Stops the test on a wrong count, because the check below reads the first entry.
        ASSERT_EQ(propDrop.drops.size(), above ? 1u : 0u);
        if (above) {
            EXPECT_EQ(propDrop.drops[0], engine::Vec2(300, 250));
        }
    }
}

TEST_F(MonsterTest, AMonsterLeavingAtTheSideIsTakenOffWithoutAKill) {
    auto* monster = show(Open<OriginMonster>::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    // Being taken off the screen drops the references that the layer and the list hold, and the
    // monster is still examined afterwards. The release at the end balances this.
    monster->retain();
    // Far out on the left and moving further left, so a single step is expected to take it off.
    monster->getMonster()->setPosition(-149, 300);
    monster->m_speedX = -3;
    step(monster);
    EXPECT_FALSE(isShown(monster));
    EXPECT_FALSE(monster->isShown());
    EXPECT_EQ(monster->getParent(), nullptr);
    // Leaving is not dying: the monster stays alive, and the kill count is untouched.
    EXPECT_TRUE(monster->isAlive());
    EXPECT_EQ(data->getKillCount(), 0);
    monster->release();
}

// The flight is left to the monster's own random speeds, so the checks are on the order of events
// and on loose bounds, with frame limits to end a flight that never turns or never leaves.
TEST_F(MonsterTest, APlainMonsterRisesTurnsWithItsDownFrameAndFallsOut) {
    auto* monster = show(Open<OriginMonster>::create(ORIGIN_TYPE_TWO, MONSTER_LEVEL_LOW));
    engine::SpriteFrame* up = monster->getMonster()->displayFrame();
    int frame = 0;
    while (monster->m_speedY > 0 && frame < 400) step(monster), ++frame;
    EXPECT_NE(monster->getMonster()->displayFrame(), up);
    EXPECT_GT(monster->getMonster()->getPositionY(), 100.f);
    // The condition is evaluated along with the frames and itself updates the monster, so this
    // both flies it and watches for its removal. A result below 600 means it left before the
    // limit.
    EXPECT_TRUE(framesUntil(
                    [&] {
                        monster->update(FRAME);
                        return !isShown(monster);
                    },
                    600) < 600);
    EXPECT_TRUE(monster->isAlive());
}

// Gravity changes by steps of 0.01: down while the rise is slow, up again in the fall. Each limit
// is approached from its own side.
TEST_F(MonsterTest, GravityEasesNearTheTopOfTheArcWithinItsLimits) {
    auto* monster = Open<OriginMonster>::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW);
    show(monster);
    monster->getMonster()->setPosition(500, 0);
    monster->m_speedY = 1.f;
    monster->m_gravity = 0.1f;
    step(monster);
    EXPECT_NEAR(monster->m_gravity, 0.09f, 1e-6);
    // Gravity would be used up after nine more cuts from 0.09, so these steps test the lower
    // limit; the loop ends early once the monster turns.
    for (int i = 0; i < 20 && monster->m_speedY > 0.f; ++i) step(monster);
    EXPECT_GE(monster->m_gravity, BasicMonster::GRAVITY_SPEED_MIN);
    monster->m_speedY = -2.5f;
    // One more step of 0.01 would give 0.105, so the result has to be held at the upper limit.
    monster->m_gravity = 0.095f;
    step(monster);
    EXPECT_FLOAT_EQ(monster->m_gravity, BasicMonster::GRAVITY_SPEED_MAX);
}

// Follows one flight through the three states of the shield: blinking, when it is defending but
// not yet shown, then raised, then dropped for good.
TEST_F(MonsterTest, TheShieldBlinksWhiteForNineStepsThenIsUpUntilTheFallQuickens) {
    auto* monster = show(Open<DefenseMonster>::create(DEFENSE_TYPE_TWO, MONSTER_LEVEL_LOW));
    ShaderManager* shaders = ShaderManager::getInstance();
    ASSERT_NE(shaders->getShaderProgram(ShaderManager::EFFECT_COLOR_WHITE), nullptr);
    monster->getMonster()->setPosition(500, 300);
    // One step takes the rise speed from 2.05 to about 1.95, and that step is the one expected to
    // start the shield.
    monster->m_speedY = 2.05f;
    monster->m_gravity = 0.1f;
    step(monster);
    ASSERT_TRUE(monster->isDefending());
    EXPECT_FALSE(monster->isDefendShown());
    EXPECT_EQ(monster->getMonster()->getShaderProgram(),
              shaders->getShaderProgram(ShaderManager::EFFECT_COLOR_WHITE));
    // Set once the normal look turns up between white ones, which tells blinking from a body that
    // simply stays white.
    bool sawNormal = false;
    // Starts at 1 because the step that began the shield is already behind. The limit of 60 ends
    // the loop if the shield never comes up.
    int frame = 1;
    for (; !monster->isDefendShown() && frame < 60; ++frame) {
        sawNormal |= monster->getMonster()->getShaderProgram() ==
                     shaders->getShaderProgram(ShaderManager::EFFECT_NULL);
        step(monster);
    }
    EXPECT_TRUE(sawNormal);
    // Nine steps of 0.05 s, each at least a frame later than the one before.
    EXPECT_GE(frame, 27);
    // Nine steps of 0.05 s are 0.45 s, or 27 frames. A frame lost at each step makes 36, and the
    // step counted beforehand makes 37.
    EXPECT_LE(frame, 37);
    // The sound belongs to the sequence as a whole, not to each blink.
    EXPECT_EQ(sounds(audio::MONSTER_DEFEND), 1u);
    EXPECT_EQ(monster->getMonster()->getShaderProgram(),
              shaders->getShaderProgram(ShaderManager::EFFECT_NULL));
    EXPECT_TRUE(
        monster->getMonster()->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
            "monster_defense_two_low_body_defense.png")));

    while (monster->m_speedY > -BasicMonster::CRITICAL_SPEED_Y && isShown(monster)) step(monster);
    // The shield is dropped by the speed of the fall, so it does not depend on the height or on a
    // timer.
    EXPECT_FALSE(monster->isDefending());
    EXPECT_FALSE(monster->isDefendShown());
    for (int i = 0; i < 30 && isShown(monster); ++i) step(monster);
    EXPECT_FALSE(monster->isDefending()) << "one shield per flight";
}

// A raised shield punishes the hero without protecting the monster: one hit costs a life and still
// takes blood.
TEST_F(MonsterTest, StrikingARaisedShieldHurtsTheHeroAndStillTakesBlood) {
    // The run steps an empty list meanwhile, so that only the test places the monster.
    RunSpawners::setMonsterSpawner(&spawners);
    riseToTheTop();
    auto* monster = show(Open<DefenseMonster>::create(DEFENSE_TYPE_THREE, MONSTER_LEVEL_LOW));  // 6 blood
    // Called directly, so the shield goes up without the flight that normally leads to it.
    monster->beginDefend();
    // Longer than the blinking takes, at most 37 frames by the case above.
    frames(40);
    ASSERT_TRUE(monster->isDefendShown());
    // Put back before the collision check, so that the spawner in place is again the factory that
    // holds the shown monster.
    RunSpawners::setMonsterSpawner(factory);
    const engine::Vec2 hero = Hero::getInstance()->getCurrentPosition();
    // Placed relative to the hero, since where the rise ends is not fixed by this test.
    monster->getMonster()->setPosition(hero.x + 110, hero.y + 80);
    const int lives = Hero::getInstance()->getRemainLifeCount();
    EXPECT_TRUE(CollisionManager::checkCollision());
    EXPECT_EQ(Hero::getInstance()->getRemainLifeCount(), lives - 1);
    // 6 - 1 = 5 at the damage of sword level 1.
    EXPECT_FLOAT_EQ(monster->getBlood(), 5.f);
}

// The blinks run as actions that death does not stop, so the sound still plays and the shield
// still counts as shown on a dead monster.
TEST_F(MonsterTest, AShieldedMonsterKilledWhileBlinkingStillFinishesTheBlinks) {
    auto* monster = show(Open<DefenseMonster>::create(DEFENSE_TYPE_ONE, MONSTER_LEVEL_LOW));
    monster->beginDefend();
    // Well inside the blinking, which needs at least 27 frames; the 40 frames after the kill are
    // enough to finish it.
    frames(5);
    monster->commitSuicide();
    frames(40);
    EXPECT_EQ(sounds(audio::MONSTER_DEFEND), 1u);
    EXPECT_TRUE(monster->isDefendShown());
    EXPECT_EQ(data->getKillCount(), 1);
}

// Death alone does not remove the monster. It stays in the list while its halves fall and is taken
// off during a later update, so a dead monster has to go on being stepped.
TEST_F(MonsterTest, FallenPiecesTakeTheDeadMonsterOffTheScreen) {
    auto* monster = show(Open<OriginMonster>::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    monster->getMonster()->setPosition(500, 300);
    monster->commitSuicide();
    const int drawn = framesUntil(
        [&] {
            monster->update(FRAME);
            return !isShown(monster);
        },
        1200);
    EXPECT_LT(drawn, 1200);
    // The removal at the end must not count the kill a second time.
    EXPECT_EQ(data->getKillCount(), 1);
}

}  // namespace
