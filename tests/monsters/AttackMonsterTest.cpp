/*
 * Drives the attacking monsters and the bosses frame by frame and checks which shots are visible,
 * where they fly, what they report for a hero box and which sounds were recorded. A typical test
 * puts a hovering monster on the screen, lets its blink run out and then alternates the monster's
 * update with one engine frame. The two clocks are separate: the blink needs engine frames alone,
 * while bullets and falling pieces move in the monster's own update. Tests that keep using a
 * monster after it has left the screen hold a reference of their own until the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MonsterFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "monsters/AttackBulletMonster.h"
#include "monsters/AttackFireBallMonster.h"
#include "monsters/AttackLaserMonster.h"
#include "monsters/BossMonster.h"
#include "support/ScriptedDraws.h"

namespace {

namespace audio = ResourceName::Audio;

// The hero box is given to checkHeroCollision by its centre and size, so its edges lie 50 to
// either side and 60 above and below the point passed.
constexpr float HERO_W = 100.f;
constexpr float HERO_H = 120.f;

class AttackMonsterTest : public MonsterFixture {
  protected:
    // The white blinking runs on the engine's frames; then the kind's attack begins.
    template <typename Monster>
    void prepare(Monster* monster) {
        // The template keeps the OpenAttack type, since only there is prepareAttack public.
        monster->prepareAttack();
        EXPECT_TRUE(monster->isPreparing());
        framesUntil([&] { return !monster->isPreparing(); }, 60);
        // A failed ASSERT returns from this helper only, so the calling test would still go on.
        ASSERT_FALSE(monster->isPreparing());
    }
    // Steps the monster until the condition holds and returns the steps taken. The condition is
    // read before each step, so 0 means it held at once. A result below the limit proves it was
    // met; running into the limit is not reported as a failure here.
    template <typename Monster, typename Condition>
    int stepUntil(Monster* monster, Condition condition, int limit = 600) {
        int count = 0;
        for (; !condition() && count < limit; ++count) step(monster);
        return count;
    }
};

TEST_F(AttackMonsterTest, BulletsLeaveTheHeadOneAfterAnotherAndFlyToTheTop) {
    // At the high level the volley has three bullets, so index 2 is the last one and three sounds
    // are expected in the end.
    auto* monster = show(OpenAttack<AttackBulletMonster>::hovering(500, 200, MONSTER_LEVEL_HIGH));
    prepare(monster);
    ASSERT_FALSE(monster->isLaunchDone());
    engine::Sprite* first = monster->getAttackEffect(0);
    engine::Sprite* last = monster->getAttackEffect(2);
    EXPECT_FALSE(last->isVisible());
    // A bullet still waiting under the head never hurts, however big the box around it.
    EXPECT_EQ(monster->checkHeroCollision(last->getPositionX(), last->getPositionY(), 60, 60), 0);

    step(monster);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getPositionX(), 500.f);
    EXPECT_TRUE(monster->isAttacking());
    EXPECT_EQ(sounds(audio::MONSTER_BULLET), 1u);
    stepUntil(monster, [&] { return monster->isLaunchDone(); });
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(sounds(audio::MONSTER_BULLET), 3u);
    // Bullets fly up, so the earlier one is higher and the difference is positive. Positions
    // advance in whole steps, so the gap can pass the interval by part of a step before the next
    // bullet leaves.
    const float spacing = first->getPositionY() - monster->getAttackEffect(1)->getPositionY();
    EXPECT_GE(spacing, AttackBulletMonster::ATTACK_BULLET_INTERVAL);
    EXPECT_LT(spacing, AttackBulletMonster::ATTACK_BULLET_INTERVAL + 7.f);

    // The last bullet to leave is also the last to vanish, so its hiding ends the attack. The
    // hidden first bullet keeps its final position, which can still be read.
    stepUntil(monster, [&] { return !last->isVisible(); });
    EXPECT_FALSE(monster->isAttacking());
    EXPECT_FALSE(first->isVisible());
    EXPECT_GT(first->getPositionY(), 764.f);
}

TEST_F(AttackMonsterTest, ABulletTouchesOnlyWhenItLiesWhollyInsideTheHeroBox) {
    auto* monster = show(OpenAttack<AttackBulletMonster>::hovering(500, 200, MONSTER_LEVEL_MEDIUM));
    prepare(monster);
    step(monster);
    engine::Sprite* bullet = monster->getAttackEffect(0);
    ASSERT_TRUE(bullet->isVisible());
    const engine::Size box = bullet->getBoundingBox().size;
    // The largest sideways offset at which the bullet still fits into the hero box. For a bullet
    // 20 wide it is 50 - 10 = 40: at 40.5 it sticks out by half a unit, at 39.5 it fits.
    const float edge = HERO_W / 2 - box.width / 2;
    const float x = bullet->getPositionX();
    const float y = bullet->getPositionY();
    EXPECT_EQ(monster->checkHeroCollision(x + edge + 0.5f, y, HERO_W, HERO_H), 0);
    EXPECT_EQ(monster->checkHeroCollision(x, y + HERO_H / 2 - box.height / 2 + 0.5f, HERO_W, HERO_H), 0);
    // The hit comes after both misses because it uses the bullet up: it counts one and hides it,
    // so a later check would find nothing.
    EXPECT_EQ(monster->checkHeroCollision(x + edge - 0.5f, y, HERO_W, HERO_H), 1);
    EXPECT_FALSE(bullet->isVisible());
    // The second bullet is read only while the launch is unfinished, because || stops at a true
    // left side.
    EXPECT_TRUE(monster->isLaunchDone() || !monster->getAttackEffect(1)->isVisible());
}

TEST_F(AttackMonsterTest, AnAttackerBelowTheMinimumHeightNeverPrepares) {
    auto* monster = show(OpenAttack<AttackLaserMonster>::hovering(500, 49, MONSTER_LEVEL_LOW));
    // Repeated, since a single call that starts nothing could also be chance.
    for (int i = 0; i < 50; ++i) monster->attackRandomly();
    EXPECT_FALSE(monster->isPreparing());
}

TEST_F(AttackMonsterTest, TheLaserGrowsOverTheHeadAndTouchesByItsGrownHeight) {
    auto* monster = show(OpenAttack<AttackLaserMonster>::hovering(500, 200, MONSTER_LEVEL_LOW));
    prepare(monster);
    // The sound is already recorded when the blink has ended, before any update of the monster.
    EXPECT_EQ(sounds(audio::MONSTER_LASER), 1u);
    step(monster);
    engine::ProgressTimer* laser = monster->getLaser();
    ASSERT_TRUE(laser->isVisible());
    // Leaves the laser partly grown, so that its grown and full heights differ in the checks
    // below.
    step(monster, 6);
    const float percent = laser->getPercentage();
    EXPECT_GT(percent, 25.f);
    EXPECT_LT(percent, 50.f);

    // The laser's position is relative to the monster's sprite, whereas the collision check works
    // in the coordinates of the monster node, so the point goes through world space.
    const engine::Vec2 bottom =
        monster->convertToNodeSpace(monster->getMonster()->convertToWorldSpace(laser->getPosition()));
    const float full = laser->getBoundingBox().size.height;
    // The bounding box keeps the full height while the laser grows. With a full height of 200 and
    // 40 percent, only the lowest 80 can touch.
    const float grown = full * percent / 100.f;
    // Puts the lower edge of the hero box exactly at the foot of the laser.
    const float atTheLaser = bottom.y + HERO_H / 2;
    // The result tells the side as well: 1 for a box centred just left of the laser, 2 for one
    // just right of it, 0 for no touch.
    EXPECT_EQ(monster->checkHeroCollision(bottom.x - 1, atTheLaser, HERO_W, HERO_H), 1);
    EXPECT_EQ(monster->checkHeroCollision(bottom.x + 1, atTheLaser, HERO_W, HERO_H), 2);
    EXPECT_EQ(monster->checkHeroCollision(bottom.x + laser->getBoundingBox().size.width, atTheLaser, HERO_W,
                                          HERO_H),
              0);
    // A box above the grown part but within the full height is not touched yet.
    const float aboveGrown = bottom.y + grown + HERO_H / 2 + 1;
    // Makes sure the box starts below the laser's full top; otherwise the zero that follows would
    // only show a box out of reach.
    ASSERT_LT(aboveGrown - HERO_H / 2, bottom.y + full);
    EXPECT_EQ(monster->checkHeroCollision(bottom.x, aboveGrown, HERO_W, HERO_H), 0);
    EXPECT_TRUE(laser->isVisible()) << "the laser stays after a touch";

    stepUntil(
        monster, [&] { return !monster->isAttacking(); }, 60);
    EXPECT_FALSE(laser->isVisible());
    // The same height gave a touch while the laser was up, so the zero here comes from its being
    // hidden.
    EXPECT_EQ(monster->checkHeroCollision(bottom.x, atTheLaser, HERO_W, HERO_H), 0);
}

TEST_F(AttackMonsterTest, EachLaserRisesFromNothingInTheFrameItAppears) {
    auto* monster = show(OpenAttack<AttackLaserMonster>::hovering(500, 200, MONSTER_LEVEL_LOW));
    engine::ProgressTimer* laser = monster->getLaser();
    // The second shot matters most: it would show a percentage left over from the first.
    for (int shot = 1; shot <= 2; ++shot) {
        prepare(monster);
        // The update runs without an engine frame, unlike in step(), so the percentage is read
        // before the growing action can advance it. The frame that belongs to this update follows
        // after the check.
        monster->update(FRAME);
        ASSERT_TRUE(laser->isVisible()) << shot;
        EXPECT_FLOAT_EQ(laser->getPercentage(), 0.f) << "shot " << shot << " as drawn in its first frame";
        frames(1);
        stepUntil(
            monster, [&] { return !monster->isAttacking(); }, 120);
        ASSERT_FALSE(monster->isAttacking());
    }
}

// Killed while blinking, or in the frame the blink ends before the laser rose: no laser, no sound,
// and the dead monster leaves once its pieces have fallen.
TEST_F(AttackMonsterTest, ALaserMonsterKilledBeforeItsLaserRoseLeavesTheScreen) {
    for (const bool duringTheBlink : {true, false}) {
        SCOPED_TRACE(duringTheBlink ? "during the blink" : "as the blink ends");
        auto* monster = show(OpenAttack<AttackLaserMonster>::hovering(500, 200, MONSTER_LEVEL_HIGH));
        // Leaving the screen drops the screen's references, and the checks after that still read
        // the monster.
        monster->retain();
        // Sounds add up over both passes, so the count is compared with its value at the start of
        // the pass.
        const std::size_t soundsBefore = sounds(audio::MONSTER_LASER);
        if (duringTheBlink) {
            monster->prepareAttack();
            frames(3);
            ASSERT_TRUE(monster->isPreparing());
            monster->commitSuicide();
            // Only engine frames run here, so the blink ends on a monster that is already dead and
            // must not start the attack.
            framesUntil([&] { return !monster->isPreparing(); }, 60);
            EXPECT_FALSE(monster->isAttacking());
            EXPECT_EQ(sounds(audio::MONSTER_LASER), soundsBefore);
        } else {
            prepare(monster);
            // The attack counts as begun as soon as the blink ends, although no update has raised
            // the laser yet. Death in this gap must still clear the attacking state, or the
            // monster would never leave.
            ASSERT_TRUE(monster->isAttacking());
            monster->commitSuicide();
        }
        stepUntil(
            monster, [&] { return !isShown(monster); }, 400);
        EXPECT_FALSE(isShown(monster));
        EXPECT_FALSE(monster->isAttacking());
        EXPECT_FALSE(monster->getLaser()->isVisible());
        monster->release();
    }
}

TEST_F(AttackMonsterTest, FireballsCrossTheScreenFromTheMonstersSideAndTouchByTheirCentre) {
    auto* monster = show(OpenAttack<AttackFireBallMonster>::hovering(0, 200, MONSTER_LEVEL_HIGH));
    // The side is settled when the monster is created, so the test asks for it and places the
    // monster to match.
    monster->getMonster()->setPositionX(monster->isBornLeft() ? 150.f : 860.f);
    // Folds both sides into one calculation: multiplied by the direction, speeds and distances
    // along the flight come out positive.
    const float direction = monster->isBornLeft() ? 1.f : -1.f;
    EXPECT_FLOAT_EQ(monster->getFireBallSpeed(), 7.f * direction);
    monster->attackRandomly();
    ASSERT_EQ(monster->getFiredGroupNumber(), 1);
    framesUntil([&] { return monster->isAttacking(); }, 60);
    ASSERT_TRUE(monster->isAttacking());
    step(monster);
    // Groups are numbered from 1, the balls within a group from 0.
    engine::Sprite* first = monster->getFireBall(1, 0);
    ASSERT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getPositionY(), 203.f);
    stepUntil(monster, [&] { return monster->isLaunchDone(); });
    EXPECT_EQ(sounds(audio::MONSTER_FIREBALL), 3u);
    const float spacing = direction * (first->getPositionX() - monster->getFireBall(1, 1)->getPositionX());
    // A ball covers 7 per step, so the gap passes the interval by less than one step and stays
    // under the margin of 8.
    EXPECT_GE(spacing, AttackFireBallMonster::ATTACK_FIREBALL_INTERVAL);
    EXPECT_LT(spacing, AttackFireBallMonster::ATTACK_FIREBALL_INTERVAL + 8.f);
    EXPECT_FALSE(monster->getFireBall(2, 0)->isVisible()) << "only the first group is thrown";

    // Copied before the hit hides the ball. Only the centre counts here, not the ball's size: 50.5
    // from the middle of the box is outside, 49.5 is inside.
    const engine::Vec2 centre = first->getPosition();
    EXPECT_EQ(monster->checkHeroCollision(centre.x + HERO_W / 2 + 0.5f, centre.y, HERO_W, HERO_H), 0);
    EXPECT_EQ(monster->checkHeroCollision(centre.x + HERO_W / 2 - 0.5f, centre.y, HERO_W, HERO_H), 1);
    EXPECT_FALSE(first->isVisible());

    // A count below the limit proves that the attack ended, so the ball already used up by the hit
    // does not hold it open.
    const int flight = stepUntil(
        monster, [&] { return !monster->isAttacking(); }, 400);
    EXPECT_LT(flight, 400);
    EXPECT_FALSE(monster->getFireBall(1, 2)->isVisible());
}

TEST_F(AttackMonsterTest, BossOneRaisesItsSingleBulletHiddenAndShowsItAboveItsHead) {
    auto* boss = show(OpenAttack<BossMonster>::hovering(500, 200, BOSS_TYPE_ONE, MONSTER_LEVEL_LOW));
    prepare(boss);
    engine::Sprite* bullet = boss->getVolleyShot(0);
    // The bullet starts 50 below the head at 200 and climbs unseen to 50 above it, where it is
    // shown at 250.
    EXPECT_FLOAT_EQ(bullet->getPositionY(), 150.f);
    EXPECT_FALSE(bullet->isVisible());
    // The boss moves while the bullet is still hidden, so the 520 expected below shows that the
    // bullet follows the head until it appears.
    boss->getMonster()->setPositionX(520);
    stepUntil(
        boss, [&] { return bullet->isVisible(); }, 60);
    EXPECT_FLOAT_EQ(bullet->getPositionY(), 250.f);
    EXPECT_FLOAT_EQ(bullet->getPositionX(), 520.f);
    EXPECT_TRUE(boss->isLaunchDone());
}

TEST_F(AttackMonsterTest, BossTwoFiresThreePairsAsAVUpLeftAndUpRight) {
    auto* boss = show(OpenAttack<BossMonster>::hovering(500, 200, BOSS_TYPE_TWO, MONSTER_LEVEL_HIGH));
    ASSERT_EQ(boss->getVolleyShotCount(), 6);
    prepare(boss);
    step(boss);
    engine::Sprite* left = boss->getVolleyShot(0);
    engine::Sprite* right = boss->getVolleyShot(1);
    ASSERT_TRUE(left->isVisible());
    ASSERT_TRUE(right->isVisible());
    // The pair starts 15 to either side of the boss and 30 above it.
    EXPECT_EQ(left->getPosition(), engine::Vec2(485, 230));
    EXPECT_EQ(right->getPosition(), engine::Vec2(515, 230));
    stepUntil(boss, [&] { return boss->isLaunchDone(); });
    for (int order = 0; order < 6; ++order) EXPECT_TRUE(boss->getVolleyShot(order)->isVisible()) << order;
    const engine::Vec2 before = left->getPosition();
    const engine::Vec2 rightBefore = right->getPosition();
    step(boss);
    // Equal steps sideways and upwards make each path a 45 degree line; the right shot moves by 6
    // and 6.
    EXPECT_FLOAT_EQ(left->getPositionX() - before.x, -(left->getPositionY() - before.y));
    EXPECT_FLOAT_EQ(right->getPositionX() - rightBefore.x, right->getPositionY() - rightBefore.y);
    EXPECT_FLOAT_EQ(right->getPositionY() - rightBefore.y, 6.f);
}

TEST_F(AttackMonsterTest, TheBossShieldStaysUpForASecondAfterItsBlinks) {
    auto* boss = show(OpenAttack<BossMonster>::hovering(500, 200, BOSS_TYPE_ONE, MONSTER_LEVEL_MEDIUM));
    // This draw makes the boss choose its shield instead of an attack.
    const ScriptedDraws aShieldDraw{0.85f};
    boss->attackRandomly();
    ASSERT_TRUE(boss->isDefending());
    EXPECT_FALSE(boss->isPreparing());
    // Defending starts with the draw, but the shield counts as shown only after its blinks, so the
    // two states are awaited separately.
    const int blinking = framesUntil([&] { return boss->isDefendShown(); }, 60);
    EXPECT_GE(blinking, 27);
    const int shown = framesUntil([&] { return !boss->isDefendShown(); }, 120);
    // One second is 60 frames; the bounds leave room for a frame or two at the ends.
    EXPECT_GE(shown, 59);
    EXPECT_LE(shown, 62);
    EXPECT_FALSE(boss->isDefending());
}

TEST_F(AttackMonsterTest, ADeadAttackerWaitsForItsShotsButADeadBossDoesNot) {
    auto* shooter = show(OpenAttack<AttackBulletMonster>::hovering(500, 300, MONSTER_LEVEL_LOW));
    auto* boss = show(OpenAttack<BossMonster>::hovering(500, 300, BOSS_TYPE_ONE, MONSTER_LEVEL_LOW));
    // The list names the common base class because the two pointers have different types.
    for (auto* monster : std::initializer_list<AttackMonster*>{shooter, boss}) monster->retain();
    shooter->prepareAttack();
    boss->prepareAttack();
    framesUntil([&] { return !shooter->isPreparing() && !boss->isPreparing(); }, 60);
    // Updates both monsters without engine frames, which is enough for bullets and falling pieces.
    auto stepBoth = [&](int count) {
        for (int i = 0; i < count; ++i) {
            shooter->update(FRAME);
            boss->update(FRAME);
        }
    };
    // The boss bullet first climbs hidden, so it appears later than the shooter's, which must
    // still be in flight by then.
    for (int i = 0; i < 60 && !boss->getVolleyShot(0)->isVisible(); ++i) stepBoth(1);
    ASSERT_TRUE(shooter->getAttackEffect(0)->isVisible());
    ASSERT_TRUE(boss->getVolleyShot(0)->isVisible());
    shooter->commitSuicide();
    boss->commitSuicide();
    // Both bullets are sent far down, so that they fly on long after the pieces have fallen.
    shooter->getAttackEffect(0)->setPositionY(-5000);
    boss->getVolleyShot(0)->setPositionY(-5000);
    int count = 0;
    while (isShown(boss) && count < 400) stepBoth(1), ++count;
    EXPECT_FALSE(isShown(boss)) << "a dead boss takes its bullets along";
    stepBoth(300);
    // The shooter's pieces are already down, so its bullet is all that still keeps it on screen.
    EXPECT_LT(shooter->getLeftHalf()->getPositionY(), BasicMonster::BORN_HEIGHT);
    EXPECT_TRUE(isShown(shooter));
    EXPECT_TRUE(shooter->isAttacking());
    // Puts the bullet past the top, so the next updates end the attack and let the shooter go.
    shooter->getAttackEffect(0)->setPositionY(770);
    stepBoth(2);
    EXPECT_FALSE(isShown(shooter));
    for (auto* monster : std::initializer_list<AttackMonster*>{shooter, boss}) monster->release();
}

}  // namespace
