#pragma once

#include <algorithm>
#include <vector>

#include "data/HeroData.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterFactory.h"
#include "props/BasicProp.h"
#include "props/PropFactory.h"
#include "support/RunFixture.h"

// A run layer on screen with the real prop and monster spawners and recorded sound. The run is not
// started, so only the test steps the props while the engine's frames run their actions.
class PropFixture : public RunFixture {
  protected:
    static constexpr float FRAME = 1.f / 60.f;

    void SetUp() override {
        RunFixture::SetUp();
        RunSpawners::setPropSpawner(factory);
        HeroData::getInstance()->readHeroData();
    }

    void TearDown() override {
        factory->cacheAllProps(nullptr);
        for (BasicProp* prop : m_held) prop->release();
        MonsterFactory::getInstance()->cacheAllMonsters(nullptr);
        RunFixture::TearDown();
    }

    // The test holds every prop it shows, so that one gone from the screen can still be asked.
    template <typename Prop>
    Prop* show(Prop* prop, const engine::Vec2& at = {500, 300}) {
        hold(prop);
        factory->addPropToScreen(prop);
        prop->setBornWithPosition(at);
        return prop;
    }

    void hold(BasicProp* prop) {
        prop->retain();
        m_held.push_back(prop);
    }

    bool isListed(BasicProp* prop) const {
        const auto& list = factory->getShownProps();
        return std::find(list.begin(), list.end(), prop) != list.end();
    }
    bool isOnTheRunLayer(BasicProp* prop) const { return prop->getParent() == game; }
    engine::Vec2 bottleAt(BasicProp* prop) const { return prop->getSprite()->getPosition(); }

    // What the hero's sword does to a prop it strikes.
    void eat(BasicProp* prop) {
        prop->eatProp();
        if (prop->getPropType() != BasicProp::PROP_TYPE_BOMB) factory->removeShownProp(prop);
    }

    std::size_t sounds(const char* path) const { return audio.count("playEffect", path); }

    PropFactory* factory = PropFactory::getInstance();

  private:
    std::vector<BasicProp*> m_held;
};
