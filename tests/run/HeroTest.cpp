/*
 * The tests drive the hero through a headless run with taps, tilts and counted frames, then check
 * his state, place, speed and lives. The monsters and props here do nothing by themselves: they
 * are put into the spawners' shown lists, where the run finds them, and they record what is done
 * to them. A usual path is to rise to the top, place a target below the hero, tap for a dash and
 * wait for BACK, the state that follows a blow. Waiting goes through framesUntil, which also
 * returns when its frame limit runs out, so a state that matters is checked again afterwards.
 */
#include <algorithm>
#include <cmath>

#include "animation/Action.h"
#include "app/top/NativeEntries.h"
#include "data/HeroData.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "run/CollisionManager.h"
#include "run/SeaWater.h"
#include "support/RunFixture.h"
#include "world/BasicItem.h"
#include "world/MonsterContact.h"
#include "world/PropContact.h"

namespace {

// A monster that stands still where the test puts it.
class StandingMonster : public BasicItem, public MonsterContact {
  public:
    static StandingMonster* create(float x, float y, float width, float height) {
        auto* monster = new StandingMonster();
        monster->init();
        engine::Sprite* body = engine::Sprite::create();
        body->setContentSize({width, height});
        body->setPosition(x, y);
        monster->setSprite(body);
        monster->addChild(body);
        // The caller gets no reference of its own, so it must add the monster to the game or to a
        // shown list before the autorelease pool is drained.
        monster->autorelease();
        return monster;
    }
    void update(float) override {}
    // The conversion to the second base may shift the address, so the contact side is reached
    // through this call and not by a raw cast from BasicItem.
    MonsterContact* asMonsterContact() override { return this; }
    bool isAlive() const override { return alive; }
    engine::Sprite* getMonster() const override { return getSprite(); }
    bool isDefendShown() const override { return shielded; }
    // A blow is only counted and alive stays true, so one monster can be struck several times in a
    // test.
    void hurtDamage() override { ++strikes; }
    bool isAttacking() const override { return shooting; }
    // The one flag drives both this type and isAttacking, so the two answers cannot disagree.
    int getMonsterType() const override { return shooting ? ATTACK_MONSTER_TYPE : 0; }
    int getAttackType() const override { return 0; }
    // The hero's box is ignored: shotHits alone decides, so a shooter can hit from anywhere, even
    // from far off the screen.
    int checkHeroCollision(float, float, float, float) override { return shotHits ? 1 : 0; }
    void commitSuicide() override { alive = false; }

    bool alive = true;
    bool shielded = false;
    bool shooting = false;
    bool shotHits = false;
    int strikes = 0;
};

// A prop that stays where the test puts it.
class StandingProp : public BasicItem, public PropContact {
  public:
    static StandingProp* create(int type, float x, float y) {
        auto* prop = new StandingProp();
        prop->init();
        prop->type = type;
        engine::Sprite* body = engine::Sprite::create();
        body->setContentSize({80, 80});
        body->setPosition(x, y);
        prop->setSprite(body);
        prop->addChild(body);
        prop->autorelease();
        return prop;
    }
    void update(float) override {}
    PropContact* asPropContact() override { return this; }
    void eatProp() override { ++eaten; }
    int getPropType() const override { return type; }

    int type = 0;
    int eaten = 0;
};

class HeroTest : public RunFixture {
  protected:
    // A monster whose box lies `below` points under the hero's reference line.
    StandingMonster* monsterUnderHero(float below) {
        const engine::Vec2 at = hero->getCurrentPosition();
        // The reference line runs 80 points above the hero's position, and the monster is set 110
        // points to his right. With the hero at y 500 and below at 300, the sprite's position gets
        // y 280.
        StandingMonster* monster = StandingMonster::create(at.x + 110, at.y + 80 - below, 100, 100);
        game->addChild(monster);
        spawners.showMonster(monster);
        return monster;
    }
    // Call this only when a tap can start a dash. In LAUNCH the condition would hold at once and
    // no frame would run.
    void dashToTheBottom() {
        tapAt(RUN_POINT);
        framesUntil([this] { return hero->getState() == Hero::LAUNCH; });
    }
};

TEST_F(HeroTest, TheFirstLaunchRisesOnePointAFrameAndEndsAtTheTopBorder) {
    startAndLaunch();
    EXPECT_EQ(hero->getState(), Hero::LAUNCH);
    const int rise = framesUntil([this] { return hero->getState() == Hero::FALL; });
    EXPECT_NEAR(rise, 100, 1);
    // No frame runs between the turn to FALL and these checks, so the height is still exactly that
    // of the border.
    const engine::Vec2 at = hero->getCurrentPosition();
    EXPECT_FLOAT_EQ(at.y, Hero::BORDER_TOP);
    EXPECT_NEAR(at.x, 400.f, 3.f);
    EXPECT_EQ(hero->getCurrentAction(), hero->getAttackOne());
    EXPECT_TRUE(hero->isRocketDropping());
    EXPECT_TRUE(hero->getEmptyRocket()->isVisible());
}

TEST_F(HeroTest, TheBottomBorderCostsSpeedShowsTheLossAndRelaunchesFromBelow) {
    riseToTheTop();
    // Speed and x are read before the dash, because the loss and both new places are measured from
    // them.
    const float speed = data->getSpeed();
    const float x = hero->getCurrentPosition().x;
    dashToTheBottom();
    const float ratio = HeroData::getInstance()->getDecreaseSpeedRatio();
    EXPECT_NEAR(data->getSpeed(), speed * (1 - ratio), 0.05f);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::RELAUNCH_START_Y);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().x, x + 40);
    EXPECT_EQ(hero->getCurrentAction(), hero->getLaunchAction());
    EXPECT_TRUE(hero->getSpeedLostMarker()->isVisible());
    EXPECT_FLOAT_EQ(hero->getSpeedLostMarker()->getPositionX(), x + 100);
    EXPECT_FLOAT_EQ(hero->getSpeedLostMarker()->getPositionY(), 60);
    // The cast cuts off the fraction. The added 0.01 keeps a loss of 11.9999, short of 12 only by
    // rounding, from being expected as 11.
    EXPECT_EQ(hero->getSpeedLostNumber()->getString(),
              std::to_string(static_cast<int>(speed * ratio + 0.01f)));
    EXPECT_FLOAT_EQ(data->getContinueDistance(), 0.f);
    EXPECT_NEAR(framesUntil([this] { return hero->getState() == Hero::FALL; }), 88, 1);
}

TEST_F(HeroTest, TapsDashOnlyFromAFallOrABounceThatHasRisenMoreThanTheMinimum) {
    startAndLaunch();
    tapAt(RUN_POINT);
    EXPECT_EQ(hero->getState(), Hero::LAUNCH);
    framesUntil([this] { return hero->getState() == Hero::FALL; });
    // The monster stays in the shown list for the whole test, so each later dash comes down on it
    // again.
    StandingMonster* monster = monsterUnderHero(300);
    tapAt(RUN_POINT);
    EXPECT_EQ(hero->getState(), Hero::DASH);
    EXPECT_EQ(hero->getCurrentAction(), hero->getAttackOne());
    framesUntil([this] { return hero->getState() == Hero::BACK; });
    EXPECT_EQ(monster->strikes, 1);
    tapAt(RUN_POINT);
    EXPECT_EQ(hero->getState(), Hero::BACK) << "a bounce that has not risen 100 points ignores the tap";
    // The first dash used attack one, so the strokes go on in turn from attack two.
    const std::vector<Action*> strokes = {hero->getAttackTwo(), hero->getAttackOne(), hero->getAttackTwo()};
    for (Action* stroke : strokes) {
        // The rise is measured from where this bounce began, not from the monster or the border,
        // and it must pass 100 points before the tap counts.
        const float start = hero->getCurrentPosition().y;
        framesUntil([&] { return hero->getCurrentPosition().y - start > 100; });
        ASSERT_EQ(hero->getState(), Hero::BACK);
        tapAt(RUN_POINT);
        EXPECT_EQ(hero->getState(), Hero::DASH);
        EXPECT_EQ(hero->getCurrentAction(), stroke);
        framesUntil([this] { return hero->getState() == Hero::BACK; });
    }
    // One blow from the first dash and one from each of the three strokes make four.
    EXPECT_EQ(monster->strikes, 4);
}

TEST_F(HeroTest, ABounceStartsAtTheSpeedThatJustReachesTheTopBorder) {
    riseToTheTop();
    StandingMonster* monster = monsterUnderHero(400);
    tapAt(RUN_POINT);
    framesUntil([this] { return hero->getState() == Hero::BACK; });
    ASSERT_EQ(monster->strikes, 1);
    const float start = hero->getCurrentPosition().y;
    // With a slowdown of 0.6 a frame, a climb of d takes sqrt(2d / 0.6) frames, and the starting
    // speed is that time multiplied by 0.6. For d = 300 this is about 31.6 frames and a speed of
    // about 19.
    const float expected = std::sqrt(2 * (Hero::BORDER_TOP - start) / 0.6f) * 0.6f;
    EXPECT_NEAR(hero->getBackSpeed(), expected, 1e-4f);
    // With the list empty there is nothing left to strike, so the rise that follows is that of a
    // single bounce.
    spawners.monsters.clear();
    const int rise = framesUntil([this] { return hero->getState() == Hero::FALL; });
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::BORDER_TOP);
    EXPECT_LE(rise, expected / 0.6f);
    EXPECT_LT(hero->getBackSpeed(), 0.25f * expected) << "the bounce is nearly spent when it arrives";
}

TEST_F(HeroTest, TheLookAheadFindsWhatTheStrikeDoesNotReachYet) {
    const float hx = 300, hy = 200;
    const float x = hx + 110, h = 100;
    // The box's top lies 150 points under the hero's reference line.
    const float y = hy + 80 - 150 - h / 4;
    EXPECT_TRUE(CollisionManager::isSwordHit(hx, hy, x, y, 100, h, CollisionManager::PRE_DISTANCE));
    EXPECT_FALSE(CollisionManager::isSwordHit(hx, hy, x, y, 100, h, 0));
    // Here y is 355, 75 points over the line: the look-ahead reaches downwards only and does not
    // find a box above the hero.
    const float above = hy + 80 + 3 * h / 4;
    EXPECT_FALSE(CollisionManager::isSwordHit(hx, hy, x, above, 100, h, CollisionManager::PRE_DISTANCE));
    // The sideways limit is strict: a box exactly 100 points further right misses, and one at 99
    // is hit.
    EXPECT_FALSE(CollisionManager::isSwordHit(hx, hy, x + 100, hy + 80, 100, h, 0));
    EXPECT_TRUE(CollisionManager::isSwordHit(hx, hy, x + 99, hy + 80, 100, h, 0));
}

TEST_F(HeroTest, AShieldHurtsTheStrikerAndStillTakesTheBlow) {
    riseToTheTop();
    StandingMonster* monster = monsterUnderHero(300);
    monster->shielded = true;
    const int lives = hero->getRemainLifeCount();
    tapAt(RUN_POINT);
    framesUntil([this] { return hero->getState() == Hero::BACK; });
    EXPECT_EQ(monster->strikes, 1);
    EXPECT_EQ(hero->getRemainLifeCount(), lives - 1);
}

TEST_F(HeroTest, StruckPropsArePickedUpAndOnlyBombsStayOnScreen) {
    riseToTheTop();
    const engine::Vec2 at = hero->getCurrentPosition();
    const int kinds[] = {1, PropContact::BOMB_TYPE};
    for (int kind : kinds) {
        // Both props get the same place, taken from the hero's position before the loop, so the
        // two passes differ only in kind.
        StandingProp* prop = StandingProp::create(kind, at.x + 110, at.y + 80 - 300);
        game->addChild(prop);
        spawners.showProp(prop);
        const int picked = data->getPropCount();
        // In the second pass the hero is still bouncing off the first prop, and a tap too early in
        // a bounce is ignored, so the fall is awaited first.
        framesUntil([this] { return hero->getState() == Hero::FALL; });
        tapAt(RUN_POINT);
        framesUntil([this] { return hero->getState() == Hero::BACK; });
        EXPECT_EQ(prop->eaten, 1);
        EXPECT_EQ(data->getPropCount(), picked + 1);
        const bool shown = spawners.isPropShown(prop);
        EXPECT_EQ(shown, kind == PropContact::BOMB_TYPE) << kind;
        // A bomb is still listed after the blow and has to be taken off by hand, or it would stay
        // in the list after leaving the scene.
        if (shown) spawners.removeShownProp(prop);
        prop->removeFromParent();
    }
}

TEST_F(HeroTest, TiltSteersOnlyAfterTheLaunchAndStopsAtTheLimits) {
    // This tilt comes before the launch and must leave no speed behind, so the same tilt is sent
    // again once the hero has risen.
    NativeEntries::accelerometer(1.f, 0.f, -1.f, 0.0);
    EXPECT_FLOAT_EQ(hero->getMoveSpeed(), 0.f);
    riseToTheTop();
    NativeEntries::accelerometer(1.f, 0.f, -1.f, 0.0);
    EXPECT_FLOAT_EQ(hero->getMoveSpeed(), HeroData::getInstance()->getMoveSpeed());
    // One tilt event keeps steering until the next one. The exact match with the limit shows that
    // the hero is held there and does not overshoot.
    frames(40);
    const auto [left, right] = Hero::horizontalLimits();
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().x, right);
    NativeEntries::accelerometer(-1.f, 0.f, -1.f, 0.0);
    frames(40);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().x, left);
}

TEST_F(HeroTest, ShotsHurtOncePerProtectionAndTheLastLifeStartsOneDeath) {
    riseToTheTop();
    // The shooter stands far out of the sword's reach, so only its shots touch the hero, and they
    // hit in every frame that asks.
    StandingMonster* shooter = StandingMonster::create(-500, -500, 10, 10);
    shooter->shooting = shooter->shotHits = true;
    game->addChild(shooter);
    spawners.showMonster(shooter);
    const int lives = hero->getRemainLifeCount();
    frames(1);
    EXPECT_EQ(hero->getRemainLifeCount(), lives - 1);
    EXPECT_TRUE(hero->isHurting());
    EXPECT_TRUE(game->getHud().getBloodOverlay()->isVisible());
    // Twenty frames are a third of a second, still inside the protection, although the shots go on
    // hitting.
    frames(20);
    EXPECT_EQ(hero->getRemainLifeCount(), lives - 1) << "0.4 s of protection after a hurt";
    framesUntil([this] { return hero->getRemainLifeCount() == 0; });
    EXPECT_EQ(hero->getState(), Hero::DEATH);
    EXPECT_TRUE(hero->isDying());
    const float spin = hero->getDeathSpin();
    // The spin may go either way, so only its size is compared.
    EXPECT_EQ(std::fabs(spin), Hero::HERO_DIE_ANGLE_SPEED);
    frames(10);
    EXPECT_TRUE(hero->isDying()) << "frozen for the death delay";
    EXPECT_EQ(hero->getDeathSpin(), spin);
    framesUntil([this] { return data->isGameOver(); });
    EXPECT_TRUE(data->isGameOver());
    EXPECT_FALSE(hero->isDying());
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::BORDER_BOTTOM);
}

TEST_F(HeroTest, AReviveBringsBackHalfTheLivesOnTheRocketFromBelow) {
    riseToTheTop();
    data->setSpeed(80);
    game->showSaveMe();
    game->reviveHero();
    EXPECT_EQ(hero->getRemainLifeCount(),
              static_cast<int>(HeroData::getInstance()->getLifeCount() / 2.0 + 0.5));
    EXPECT_EQ(hero->getState(), Hero::LAUNCH);
    EXPECT_FLOAT_EQ(hero->getCurrentPosition().y, Hero::RELAUNCH_START_Y);
    EXPECT_TRUE(game->getSeaWater()->isFallingDown());
    EXPECT_FALSE(data->isGameOver());
}

TEST_F(HeroTest, TheSeaClosingOverTheHeroEndsTheRunUnlessItIsAlreadyFinishing) {
    riseToTheTop();
    // The hero's top is taken as 200 points above his position, and the crest as 256 above the
    // water height. At y 300 the top is 500, and a height of 245 puts the crest at 501, one point
    // over him.
    const float heroTop = hero->getCurrentPosition().y + 80 + 120;
    data->setGameFinishing(true);
    game->getSeaWater()->setWaterHeight(heroTop - 256 + 1);
    // The check is called directly and no frame runs, so neither the sea nor the hero moves
    // between the cases. The case that ends the run comes last, as the earlier ones need the flag
    // unset.
    CollisionManager::checkWaterCollision();
    EXPECT_FALSE(data->isGameOver());
    data->setGameFinishing(false);
    game->getSeaWater()->setWaterHeight(heroTop - 256);
    CollisionManager::checkWaterCollision();
    EXPECT_FALSE(data->isGameOver()) << "a crest level with the hero's top does not close over him";
    game->getSeaWater()->setWaterHeight(heroTop - 256 + 1);
    CollisionManager::checkWaterCollision();
    EXPECT_TRUE(data->isGameOver());
    EXPECT_EQ(hero->getState(), Hero::DEATH);
}

}  // namespace
