#pragma once

#include "monsters/BasicMonster.h"

// Base of the monsters that shoot: it rises like every monster, stops at the top of its arc, then
// hovers, bobbing and drifting back into the central band, and may attack at each turn of the bob:
// 0.45 s of white flashing, then the kind's shot.
class AttackMonster : public BasicMonster {
  public:
    static constexpr int ATTACK_EFFECT_COUNT = 9;
    static constexpr float ATTACK_SHOW_WHITE_TIME = 0.05f;
    static constexpr int ATTACK_ACTION_COUNT = 9;
    static constexpr float ATTACK_MOVE_SPEED_X_GRAVITY = 0.03f;
    static constexpr float ATTACK_MIN_HEIGHT = 50.f;
    static constexpr float ATTACK_SCALE_RATIO = 0.65f;

    int getMonsterType() const override { return MONSTER_TYPE_ATTACK; }
    int getAttackType() const override = 0;
    // (x, y) is the centre of the hero's hit box, width x height its size. Above 0 when a shot
    // touches it; the caller then hurts the hero.
    int checkHeroCollision(float x, float y, float width, float height) override = 0;
    void resetMonster() override;
    // The volley is over: no shot of it is left on screen.
    void stopAttack() override {
        m_attacking = false;
        m_launchDone = true;
    }

    bool isFirstAppearance() const { return m_firstAppearance; }
    bool isPreparing() const { return m_preparing; }
    bool isLaunchDone() const { return m_launchDone; }
    engine::Sprite* getAttackEffect(int index) const { return m_attackEffects[index]; }

  protected:
    AttackMonster() = default;
    ~AttackMonster() override;

    void addMonster() override;
    void initMonster() override;
    void initPosition() override;
    void setScaleRatio() override { m_scaleRatio = ATTACK_SCALE_RATIO; }
    void setSpriteScaleRatio() override;

    virtual void initAttackEffectResource() = 0;
    virtual void setAttackEffectScaleRatio() = 0;
    virtual void addAttackEffect() = 0;
    virtual void initAttackEffect() = 0;
    virtual void initAttackEffectPosition() = 0;
    virtual void initAttackAction();
    virtual void updateFirstAppearance(float dt);
    virtual void updateAttackMonster(float dt) = 0;
    virtual void updateMoveAttackMonster(float dt);
    virtual void attackRandomly() = 0;
    virtual void prepareAttack();
    virtual void playAttackSound() = 0;
    virtual void attackActionOne();
    virtual void attackActionTwo();
    virtual void attackActionThree();
    virtual void attackActionFour();
    virtual void attackActionFive();
    virtual void attackActionSix();
    virtual void attackActionSeven();
    virtual void attackActionEight();
    virtual void attackActionNine() = 0;

    // Whether the hover pulls the monster back into the band and moves it sideways this frame.
    virtual bool isMovingSideways() const { return true; }
    // The frame shown at a turn of the bob; rising when the vertical speed turned upwards.
    virtual void showBobFrame(bool rising) { showFrame(rising ? m_bodyUpFrame : m_bodyDownFrame); }

    // Body images of "attack" number `number` at the level; frames body up and down.
    void initAttackImages(const char* number, MonsterLevel level);
    // The rising step before the first apex; a null apex frame keeps the body as it is.
    void stepFirstAppearance(float dt, bool ceiling, engine::SpriteFrame* apexFrame);
    // The common end of every kind's attackActionNine().
    void startAttack();
    bool canStartAttack() const;
    // Whole shot inside the box, the rule of bullets.
    static bool isShotInside(const engine::Sprite* shot, float x, float y, float width, float height);
    // Flies a visible shot by (dx, dy), then hides it if it is gone above the screen.
    static void flyShot(engine::Sprite* shot, float dx, float dy);
    static void hideShotAboveScreen(engine::Sprite* shot);
    static float framesOf(float dt) { return dt * 60.f; }
    float launchHeightOffset() const;

    engine::Sprite* m_attackEffects[ATTACK_EFFECT_COUNT] = {};
    bool m_firstAppearance = false;
    bool m_preparing = false;
    engine::NodeAction* m_attackActions[ATTACK_ACTION_COUNT] = {};

  private:
    void blinkAttack(int step, bool white);
};
