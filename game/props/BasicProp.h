#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "props/PropLevel.h"
#include "props/PropReward.h"
#include "world/BasicItem.h"
#include "world/PropContact.h"

namespace engine {
class Sprite;
}

// A bottle a killed monster leaves: it drifts sideways from where the monster died, slowing down,
// then sinks. The hero's sword eats it for its reward. The item's sprite is the bottle.
class BasicProp : public BasicItem, public PropContact {
  public:
    static constexpr float PROP_BOTTLE_SCALE = 0.35f;
    static constexpr float MIN_SPEED_X = 3.5f;
    static constexpr float MAX_SPEED_X = 3.5f;
    static constexpr float MIN_SPEED_Y = 1.f;
    static constexpr float MAX_SPEED_Y = 2.f;
    static constexpr float GRAVITY_SPEED_X = 0.05f;
    static constexpr float GRAVITY_SPEED_Y = 0.02f;
    static constexpr float BORDER_DISTANCE = 150.f;

    static constexpr int PROP_TYPE_LIFE = 0;
    static constexpr int PROP_TYPE_COIN = 1;
    static constexpr int PROP_TYPE_BOMB = BOMB_TYPE;
    static constexpr int PROP_TYPE_CRYSTAL = 3;
    static constexpr int PROP_TYPE_PACKAGE = 4;

    void update(float dt) override;
    PropContact* asPropContact() override { return this; }
    virtual void resetProp();
    virtual bool isShown() const { return m_shown; }
    virtual void setShown(bool shown);
    virtual void setBornWithPosition(const engine::Vec2& point);
    virtual void removeFromScreen();

    PropLevel getLevel() const { return m_level; }
    engine::Sprite* getContent() const { return m_content; }
    const PropReward& getReward() const { return m_reward; }
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }
    bool isSliding() const { return m_sliding; }
    bool isRising() const { return m_rising; }

  protected:
    BasicProp() = default;
    ~BasicProp() override;

    bool init(PropLevel level);
    // What a kind's create() returns: the prop autoreleased, or none when its init failed.
    template <typename Prop>
    static Prop* autoreleased(Prop* prop, bool initialised) {
        return engine::autoreleasedIfInitialised(prop, [initialised](Prop*) { return initialised; });
    }
    // The base makes the bottle; each kind adds its content and reward.
    virtual void initResource();
    virtual void setScaleRatio();
    virtual void addProp();
    virtual void initProp();
    virtual void initPosition();

    void createContent(const char* name);
    void layoutContent(const engine::Vec2& offset);
    // The reward icon over the bottle, at this offset from it, and the kind's sound.
    void showReward(const engine::Vec2& offset, const char* sound);

    PropLevel m_level = PROP_LEVEL_LOW;
    engine::Sprite* m_content = nullptr;
    PropReward m_reward;

  private:
    static bool isOutside(const engine::Vec2& position);
    void slide(engine::Vec2& position, float frames);
    void sink(engine::Vec2& position, float frames);

    bool m_shown = false;
    float m_speedX = 0.f;
    float m_speedY = 0.f;
    float m_slowDownX = 0.f;
    bool m_sliding = false;
    bool m_rising = false;
};
