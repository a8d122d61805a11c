/*
 * Builds a running game whose monsters and props come from the test, and steps it frame by frame.
 * SetUp puts a scene on the director, draws two frames and then hands the game two list-backed
 * spawners, which a test fills through add. The standing monsters and props expose plain fields: a
 * test sets flags such as shielded to choose their answers, and reads counters such as strikes to
 * see what the game did to them. TearDown detaches the lists before they are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/InMemoryHost.h"
#include "app/NativeEntries.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/director/Clock.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/scene/Sprite.h"
#include "run/BasicItem.h"
#include "run/CollisionManager.h"
#include "run/Game.h"
#include "run/Hero.h"
#include "run/MonsterContact.h"
#include "run/PropContact.h"
#include "run/RunSpawners.h"
#include "run/SeaWater.h"

// A monster that stands still where the test puts it.
class StandingMonster : public BasicItem, public MonsterContact {
  public:
    // Returned autoreleased, so a test that needs it for longer must have it retained, as
    // ListSpawner::add does. The body is set as the monster's sprite and also added as its child.
    static StandingMonster* create(float x, float y, float width, float height) {
        auto* monster = new StandingMonster();
        monster->init();
        engine::Sprite* body = engine::Sprite::create();
        body->setContentSize({width, height});
        body->setPosition(x, y);
        monster->setSprite(body);
        monster->addChild(body);
        monster->autorelease();
        return monster;
    }
    void update(float) override {}
    bool isAlive() const override { return alive; }
    engine::Sprite* getMonster() const override { return getSprite(); }
    bool isDefendShown() const override { return shielded; }
    void hurtDamage() override { ++strikes; }
    bool isAttacking() const override { return shooting; }
    int getMonsterType() const override { return shooting ? ATTACK_MONSTER_TYPE : 0; }
    int getAttackType() const override { return 0; }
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
    void eatProp() override { ++eaten; }
    int getPropType() const override { return type; }

    int type = 0;
    int eaten = 0;
};

// Holds a reference to each prop from add until its removal or the list's own destruction, so that
// an autoreleased prop outlives the next drain of the pool.
class PropList : public PropSpawner {
  public:
    ~PropList() {
        for (BasicItem* prop : shown) prop->release();
    }
    void add(BasicItem* prop) {
        prop->retain();
        shown.push_back(prop);
    }
    std::vector<BasicItem*>& getShownProps() override { return shown; }
    void removeShownProp(BasicItem* prop) override {
        // The prop must be in the list, because the result of the search goes straight to erase.
        // Its pointer leaves the list before the reference is given up.
        shown.erase(std::find(shown.begin(), shown.end(), prop));
        prop->release();
    }

    std::vector<BasicItem*> shown;
};

class RunEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;
    static InMemoryHost* host();
    static engine::HeadlessContext* context();
};

class ListSpawner : public MonsterSpawner {
  public:
    ~ListSpawner() {
        for (BasicItem* monster : shown) monster->release();
    }
    void add(BasicItem* monster) {
        monster->retain();
        shown.push_back(monster);
    }
    // Asking for a batch adds nothing, so the shown monsters are those a test has added.
    void createNextBatchMonsters() override {}
    int getNextBatchMonstersInterval() override { return 1'000'000; }
    std::vector<BasicItem*>& getShownMonsters() override { return shown; }

    std::vector<BasicItem*> shown;
};

// The game as the desktop host starts it headless: one offscreen context and one start for the
// whole program (RunEnvironment), a fresh store and a fresh run layer for every test, frames on the
// virtual clock.
class RunFixture : public ::testing::Test {
  protected:
    // The same seed gives each test the same drand48 sequence. The test's own host is installed
    // before the save is initialised, and the spawners only after two frames, once the running
    // game is known to exist.
    void SetUp() override {
        srand48(7);
        Host::setInstance(&host);
        GameSave::getInstance()->initSave();
        if (tutorialDone) GameSave::getInstance()->finishTutorial();
        engine::Director::getInstance().replaceScene(Game::scene());
        frames(2);
        game = Game::getRunning();
        ASSERT_NE(game, nullptr);
        Game::setMonsterSpawner(&spawner);
        Game::setPropSpawner(&props);
    }

    // The scene is not replaced until the next SetUp, so the pointers to this fixture's members
    // are cleared here, before those members are destroyed.
    void TearDown() override {
        Game::setMonsterSpawner(nullptr);
        Game::setPropSpawner(nullptr);
        Host::setInstance(RunEnvironment::host());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) NativeEntries::drawFrame();
    }
    // Until the frame after which the condition holds; the number of frames drawn.
    template <typename Condition>
    int framesUntil(Condition condition, int limit = 2000) {
        // A condition that already holds draws nothing and gives 0. Reaching the limit also
        // returns normally, so a caller that depends on the condition has to check it.
        int drawn = 0;
        while (!condition() && drawn < limit) {
            frames(1);
            ++drawn;
        }
        return drawn;
    }
    void tap(float x = 500, float y = 300) {
        NativeEntries::touchesBegin({{0, x, y}});
        NativeEntries::touchesEnd({{0, x, y}});
    }
    void startAndLaunch() {
        game->startGame();
        frames(1);
        tap();
    }
    void riseToTheTop() {
        startAndLaunch();
        framesUntil([this] { return hero->getState() == Hero::FALL; });
    }

    InMemoryHost host;
    // SetUp reads this, so a derived fixture has to change it in its constructor.
    bool tutorialDone = true;
    Game* game = nullptr;
    Hero* hero = Hero::getInstance();
    GameData* data = GameData::getInstance();
    ListSpawner spawner;
    PropList props;
};
