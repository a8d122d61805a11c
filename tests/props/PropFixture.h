#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "data/HeroData.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterFactory.h"
#include "props/BasicProp.h"
#include "props/PropFactory.h"
#include "run/RunFixture.h"

// A run layer on screen with the real prop and monster spawners and recorded sound. The run is not
// started, so only the test steps the props while the engine's frames run their actions.
class PropFixture : public RunFixture {
  protected:
    static constexpr float FRAME = 1.f / 60.f;

    void SetUp() override {
        RunFixture::SetUp();
        Game::setPropSpawner(factory);
        m_previousAudio = &engine::AudioPlayer::getInstance();
        engine::AudioPlayer::setInstance(&audio);
        HeroData::getInstance()->readHeroData();
    }

    void TearDown() override {
        factory->cacheAllProps();
        for (BasicProp* prop : m_held) prop->release();
        MonsterFactory::getInstance()->cacheAllMonsters();
        engine::AudioPlayer::setInstance(m_previousAudio);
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

    // Seeds the generator so that its next two draws satisfy the condition.
    static void seedSoThatNextDraws(const std::function<bool(float first, float second)>& condition) {
        for (long seed = 1;; ++seed) {
            srand48(seed);
            const float first = draw();
            const float second = draw();
            if (condition(first, second)) {
                srand48(seed);
                return;
            }
        }
    }
    static float draw() { return static_cast<float>(lrand48()) / 2147483648.f; }

    PropFactory* factory = PropFactory::getInstance();
    engine::RecordingAudioPlayer audio;

  private:
    engine::AudioPlayer* m_previousAudio = nullptr;
    std::vector<BasicProp*> m_held;
};
