#pragma once

#include <string>
#include <vector>

#include "data/GameSave.h"
#include "data/HeroData.h"
#include "effects/ShaderManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "monsters/BasicMonster.h"
#include "monsters/MonsterFactory.h"
#include "monsters/PropDrop.h"
#include "resources/ResourceName.h"
#include "support/RunFixture.h"

// The protected steps of a kind, for tests that put a monster into a given state.
template <typename Kind>
class Open : public Kind {
  public:
    template <typename... Args>
    static Open* create(Args... args) {
        auto* monster = new Open();
        monster->init(args...);
        monster->autorelease();
        return monster;
    }
    using Kind::beginDefend;
    using Kind::die;
    using Kind::endDefend;
    using Kind::m_gravity;
    using Kind::m_speedX;
    using Kind::m_speedY;
};

// The same for the attacking kinds, from the hover: no first rise, standing still.
template <typename Kind>
class OpenAttack : public Open<Kind> {
  public:
    template <typename... Args>
    static OpenAttack* hovering(float x, float y, Args... args) {
        auto* monster = new OpenAttack();
        monster->init(args...);
        monster->autorelease();
        monster->m_firstAppearance = false;
        monster->m_speedX = 0.f;
        monster->m_speedY = 0.f;
        monster->m_gravity = 0.f;
        monster->getMonster()->setPosition(x, y);
        return monster;
    }
    using Kind::attackRandomly;
    using Kind::m_firstAppearance;
    using Kind::prepareAttack;
};

class RecordingPropDrop : public PropDrop {
  public:
    void dropPropAt(const engine::Vec2& position) override { drops.push_back(position); }
    std::vector<engine::Vec2> drops;
};

// A run layer on screen, not started, so that only the test steps the monsters while the engine's
// frames run their actions; the real spawner, recorded sound and recorded prop drops.
class MonsterFixture : public RunFixture {
  protected:
    static constexpr float FRAME = 1.f / 60.f;

    void SetUp() override {
        RunFixture::SetUp();
        // The start-up does not build the effect programs yet; the monsters' flashing needs them.
        if (ShaderManager::getInstance()->getShaders().empty()) ShaderManager::getInstance()->init();
        factory->cacheAllMonsters(game);
        RunSpawners::setMonsterSpawner(factory);
        PropDrop::setInstance(&propDrop);
        HeroData::getInstance()->readHeroData();
    }

    void TearDown() override {
        factory->cacheAllMonsters(nullptr);
        PropDrop::setInstance(nullptr);
        RunFixture::TearDown();
    }

    template <typename Monster>
    Monster* show(Monster* monster) {
        factory->addMonsterToScreen(monster);
        return monster;
    }

    // The monster's own steps, with the engine's frames between them running its actions.
    void step(BasicMonster* monster, int count = 1) {
        for (int i = 0; i < count; ++i) {
            monster->update(FRAME);
            frames(1);
        }
    }

    // Sword level for a damage of (level + 1) / 2.
    void setSwordLevel(int level) {
        while (GameSave::getInstance()->getHeroSwordLevel() < level)
            GameSave::getInstance()->upgradeHeroSwordLevel();
        HeroData::getInstance()->readHeroData();
    }

    bool isShown(BasicMonster* monster) const {
        const auto& list = factory->getShownMonsters();
        return std::find(list.begin(), list.end(), monster) != list.end();
    }

    std::size_t sounds(const char* path) const { return audio.count("playEffect", path); }

    MonsterFactory* factory = MonsterFactory::getInstance();
    RecordingPropDrop propDrop;
};
