/*
 * Drives the monster factory through a fixture and checks what it puts on the screen. Scripted
 * random draws pick one known entry of the spawn table or one batch size, and the shown list then
 * tells what came of it. Other tests cover the limit of ten, removal, the lifetime of monsters
 * that leave during a walk, and the change from one run to the next. The tests work on the
 * fixture's factory, game and data, so the distance, the shown list and the autorelease pool have
 * to be in a known state before each check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "MonsterFixture.h"
#include "monsters/AttackBulletMonster.h"
#include "monsters/AttackFireBallMonster.h"
#include "monsters/AttackLaserMonster.h"
#include "monsters/BossMonster.h"
#include "monsters/DefenseMonster.h"
#include "monsters/OriginMonster.h"
#include "support/ScriptedDraws.h"
#include "world/ShownList.h"

namespace {

class MonsterFactoryTest : public MonsterFixture {
  protected:
    // The run's distance at the start of a game level.
    void flyToLevel(int level) {
        // Starts from fresh data, which is already level 1. The speed below is chosen so that a
        // single one-second update ends one metre past the threshold; level 2 uses index 0. The
        // assertion checks that it got there.
        data->resetData();
        if (level < 2) return;
        data->setSpeed((GameData::DISTANCE_METER_LEVEL[level - 2] + 1.f) * GameData::DISTANCE_METER_RATIO /
                       60.f);
        data->updateDistance(1.f);
        ASSERT_EQ(data->getCurrentLevel(), level);
    }
};

std::string levelName(MonsterLevel level) { return level == 0 ? "low" : level == 1 ? "medium" : "high"; }

// Counts from zero, so 0 gives "one"; n must be 0 to 3.
std::string numberName(int n) {
    static const char* const names[] = {"one", "two", "three", "four"};
    return names[n];
}

// Names a monster by its class, type and level in the words of the table below. An unknown class
// gives "?", which matches no entry.
std::string describe(BasicMonster* monster) {
    const std::string level = levelName(monster->getLevel());
    if (auto* m = dynamic_cast<OriginMonster*>(monster))
        return "plain " + numberName(m->getOriginType()) + " " + level;
    if (auto* m = dynamic_cast<DefenseMonster*>(monster))
        return "shielded " + numberName(m->getDefenseType()) + " " + level;
    if (auto* m = dynamic_cast<BossMonster*>(monster))
        return "boss " + numberName(m->getBossType()) + " " + level;
    if (dynamic_cast<AttackBulletMonster*>(monster)) return "bullet " + level;
    if (dynamic_cast<AttackLaserMonster*>(monster)) return "laser " + level;
    if (dynamic_cast<AttackFireBallMonster*>(monster)) return "fireball " + level;
    return "?";
}

TEST_F(MonsterFactoryTest, EachLevelSpawnsTheKindsOfItsRow) {
    // The order within a row counts as well as its content: the position is the index that the
    // draw selects.
    const std::vector<std::vector<std::string>> table = {
        {"plain one low", "plain two low", "shielded one low"},
        {"plain one medium", "plain three low", "shielded two low", "bullet low", "plain two low",
         "shielded one low"},
        {"plain two medium", "plain four low", "shielded one medium", "laser low", "shielded two low",
         "bullet low"},
        {"plain one high", "plain three medium", "shielded three low", "bullet medium", "shielded one medium",
         "laser low"},
        {"plain two high", "plain four medium", "shielded two medium", "fireball low", "shielded three low",
         "bullet medium"},
        {"plain three high", "shielded one high", "laser medium", "plain four medium", "shielded two medium",
         "fireball low"},
        {"plain four high", "shielded three medium", "bullet high", "boss one low", "shielded one high",
         "laser medium"},
        {"shielded two high", "fireball medium", "boss one medium", "boss two low", "bullet high",
         "shielded three medium"},
        {"laser high", "boss one high", "boss two medium", "shielded two high", "shielded three medium",
         "fireball medium"},
        {"shielded three high", "fireball high", "boss two high", "shielded two high", "laser high",
         "boss one high"},
    };
    for (int level = 1; level <= 10; ++level) {
        flyToLevel(level);
        const auto& row = table[level - 1];
        for (int index = 0; index < static_cast<int>(row.size()); ++index) {
            SCOPED_TRACE("level " + std::to_string(level) + ", index " + std::to_string(index));
            // Each pass needs an empty shown list, since exactly one monster is expected after the
            // batch.
            factory->cacheAllMonsters(game);
            // A batch of one, whose index draw falls in the middle of that entry's share.
            const float entry = (static_cast<float>(index) + 0.5f) / static_cast<float>(row.size());
            // The first draw, 0, makes a batch of one and the second picks the entry. Index 1 of
            // level 1's three entries draws (1 + 0.5) / 3 = 0.5, halfway between 1/3 and 2/3, so
            // rounding cannot tip it into a neighbour.
            const ScriptedDraws oneMonsterOfThatEntry{0.f, entry};
            factory->createNextBatchMonsters();
            ASSERT_EQ(factory->getShownMonsters().size(), 1u);
            auto* monster = static_cast<BasicMonster*>(factory->getShownMonsters()[0].get());
            EXPECT_EQ(describe(monster), row[index]);
            EXPECT_TRUE(monster->isShown());
            EXPECT_EQ(monster->getParent(), game);
        }
    }
}

TEST_F(MonsterFactoryTest, IntervalsAndBatchSizesStayInTheirRanges) {
    std::set<int> sizes;
    // Both start outside the expected range, so the first interval replaces them.
    int shortest = 1 << 30, longest = 0;
    for (int i = 0; i < 4000; ++i) {
        const int interval = factory->getNextBatchMonstersInterval();
        shortest = std::min(shortest, interval);
        longest = std::max(longest, interval);
        sizes.insert(factory->getNextBatchMonsterCount());
    }
    // The outer bounds are strict, while the inner ones ask that the draws come near both ends. If
    // 4000 draws fall evenly on 2000 values, all of them miss the lowest ten with a chance of
    // about (1 - 10/2000)^4000, or 2 in a billion.
    EXPECT_GE(shortest, 1000);
    EXPECT_LT(shortest, 1010);
    EXPECT_LE(longest, 2999);
    EXPECT_GT(longest, 2990);
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(MonsterFactoryTest, TenAreShownAtMostYetAnEscapeCountsTheWholeBatch) {
    flyToLevel(1);
    // Nine on the screen leave room for one of the batch's four, so the list stops at ten and not
    // at thirteen.
    for (int i = 0; i < 9; ++i) show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    // Both flags are set before the batch is created, so that its monsters count towards the
    // escape.
    data->setDuringExtremeEscaping(true);
    data->setIsOkToJudgeExtremeEscape(true);
    const ScriptedDraws aBatchOfFour{0.8f};
    factory->createNextBatchMonsters();
    ASSERT_EQ(factory->getShownMonsters().size(), 10u);
    show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    EXPECT_EQ(factory->getShownMonsters().size(), 10u);

    // Four counted: three kills are 75 %, the fourth reaches 80 %.
    std::vector<BasicMonster*> shown;
    // A copy, so that the indexes below hold even if a kill changes the shown list. Had the count
    // taken in just the one monster that fitted, the first kill would already have passed 80 %.
    for (BasicItem* item : factory->getShownMonsters()) shown.push_back(static_cast<BasicMonster*>(item));
    for (int i = 0; i < 3; ++i) shown[i]->commitSuicide();
    EXPECT_FALSE(data->isExtremeEscaped());
    shown[3]->commitSuicide();
    EXPECT_TRUE(data->isExtremeEscaped());
}

TEST_F(MonsterFactoryTest, RemovingIsIdempotentAndIgnoresMonstersNeverShown) {
    auto* stranger = OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW);
    auto* shown = show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    // The test's own reference keeps the monster alive after the factory lets go of it, for the
    // second removal and the parent check; release at the end gives it back.
    shown->retain();
    factory->removeShownMonster(stranger);
    EXPECT_EQ(factory->getShownMonsters().size(), 1u);
    factory->removeShownMonster(shown);
    factory->removeShownMonster(shown);
    EXPECT_TRUE(factory->getShownMonsters().empty());
    EXPECT_EQ(shown->getParent(), nullptr);
    shown->release();
}

// Records its own end, so the test sees when the last reference went.
class TrackedMonster : public OriginMonster {
  public:
    static TrackedMonster* create(bool* destroyed) {
        auto* monster = new TrackedMonster();
        monster->init(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW);
        // The destructor writes through this pointer, so it must be set before the monster can
        // die, and the flag must outlive the monster.
        monster->m_destroyed = destroyed;
        // At full speed to the left, one update from x = -149 is enough to take the monster off
        // the screen.
        monster->m_speedX = -BasicMonster::MAX_SPEED_X;
        monster->autorelease();
        return monster;
    }
    ~TrackedMonster() override { *m_destroyed = true; }

  private:
    bool* m_destroyed = nullptr;
};

TEST_F(MonsterFactoryTest, AMonsterLeavingDuringTheWalkLivesOnUntilTheFrameEndsAndTheOthersStepOnce) {
    // Clears out what earlier steps left in the pool, so that the drains below concern this test's
    // monsters.
    engine::AutoreleasePool::getInstance().drain();
    bool leaverGone = false, otherGone = false;
    auto* leaver = show(TrackedMonster::create(&leaverGone));
    auto* other = show(TrackedMonster::create(&otherGone));
    auto* last = show(OriginMonster::create(ORIGIN_TYPE_TWO, MONSTER_LEVEL_LOW));
    leaver->getMonster()->setPosition(-149, 300);
    other->getMonster()->setPosition(-149, 300);
    const float lastY = last->getMonster()->getPositionY();
    // Drops the references that create left in the pool. Without this they would keep the leaver
    // alive during the walk, and the test would pass whatever the walk did.
    engine::AutoreleasePool::getInstance().drain();

    std::vector<BasicItem*> visited;
    walkShownList(factory->getShownMonsters(), [&](BasicItem* item) {
        visited.push_back(item);
        item->update(FRAME);
        if (item == leaver) {
            EXPECT_FALSE(leaverGone);
            EXPECT_FALSE(leaver->isShown());
        }
    });
    // Two monsters leave while the list is being walked, yet none is skipped or visited twice.
    EXPECT_EQ(visited, (std::vector<BasicItem*>{leaver, other, last}));
    // Still alive after the walk, though out of the list; the drain below, which stands for the
    // end of the frame, destroys both.
    EXPECT_FALSE(leaverGone);
    EXPECT_NE(last->getMonster()->getPositionY(), lastY);
    EXPECT_EQ(factory->getShownMonsters(), ShownItems{engine::Retained<BasicItem>::retain(last)});
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_TRUE(leaverGone);
    EXPECT_TRUE(otherGone);
}

TEST_F(MonsterFactoryTest, AStageThatLeftShowsNoMoreMonsters) {
    // Leaving comes first, so the monster added afterwards must be turned away.
    factory->leaveStage(game);
    factory->addMonsterToScreen(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    EXPECT_TRUE(factory->getShownMonsters().empty());
}

TEST_F(MonsterFactoryTest, ANewRunStartsWithAnEmptyShownList) {
    show(OriginMonster::create(ORIGIN_TYPE_ONE, MONSTER_LEVEL_LOW));
    engine::Director::getInstance().replaceScene(Game::scene());
    // Frames have to run for the director to make the change of scene. The spawner check then
    // shows that the same factory was emptied, not replaced by another.
    frames(2);
    EXPECT_TRUE(factory->getShownMonsters().empty());
    EXPECT_EQ(RunSpawners::getMonsterSpawner(), factory);
}

TEST_F(MonsterFactoryTest, TheRunLayerSendsBatchesOnItsTimerOnceLaunched) {
    RunSpawners::setMonsterSpawner(&spawners);
    startAndLaunch();
    RunSpawners::setMonsterSpawner(factory);
    // At 60 frames a second, 2.5 s are 150 frames: 60 fall short of that, and 60 + 110 = 170 go
    // past it.
    frames(60);
    EXPECT_TRUE(factory->getShownMonsters().empty()) << "the first batch comes 2.5 s after the launch";
    frames(110);
    EXPECT_FALSE(factory->getShownMonsters().empty());
}

}  // namespace
