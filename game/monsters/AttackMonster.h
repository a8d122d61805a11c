#pragma once

#include "app/Screen.h"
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

    virtual bool init(MonsterLevel level) { return initKind(MONSTER_TYPE_ATTACK, level); }

    // Alive: the rise, then the shots and the hover. Dead: the falling pieces, and the shots of an
    // attack under way.
    void update(float dt) override;
    int getMonsterType() const override { return MONSTER_TYPE_ATTACK; }
    int getAttackType() const override = 0;
    // (x, y) is the centre of the hero's hit box, width x height its size. Above 0 when a shot
    // touches it; the caller then hurts the hero. The volley's shots are tested in order, the first
    // touching one is hidden, and a volley with no shot left is over.
    int checkHeroCollision(float x, float y, float width, float height) override;
    // The volley is over: no shot of it is left on screen.
    void stopAttack() override {
        m_attacking = false;
        m_launchDone = true;
    }

    bool isFirstAppearance() const { return m_firstAppearance; }
    bool isPreparing() const { return m_preparing; }
    bool isLaunchDone() const { return m_launchDone; }
    engine::Sprite* getAttackEffect(int index) const { return m_attackEffects[index]; }
    // The shots of a volley in the order they are tested; none for a kind without shot sprites.
    virtual int getVolleyShotCount() const { return 0; }
    virtual engine::Sprite* getVolleyShot(int /*order*/) const { return nullptr; }

  protected:
    static constexpr float BAND_LEFT = (Screen::DESIGN_WIDTH - GAME_WIDTH) / 2.f;
    static constexpr float BAND_RIGHT = BAND_LEFT + GAME_WIDTH;
    static constexpr float ATTACK_BLOOD_OFFSET_Y = 30.f;

    AttackMonster() = default;
    ~AttackMonster() override;

    // The shots are made first: the set-up that follows scales them and adds them to the node.
    void initResource() override;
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
    virtual void updateAttackMonster(float dt);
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

    // The launch phase, while a shot of the volley still waits under the monster; the laser has none.
    virtual void updateShotLaunch(float /*dt*/) {}
    // The shots of an attack under way, once launched; also for a dead monster while attacking.
    virtual void updateShotFlight(float dt) = 0;
    // How far a bullet of the volley moves this frame, in flight or rising hidden to its launch.
    virtual engine::Vec2 getVolleyShotStep(int /*order*/, float /*dt*/) const { return {}; }
    // The touch rule of a shot; bullets must lie wholly inside the hero's box.
    virtual bool isShotTouching(const engine::Sprite* shot, float x, float y, float width,
                                float height) const;

    // Whether the hover pulls the monster back into the band and moves it sideways this frame.
    virtual bool isMovingSideways() const { return true; }
    // The frame shown at a turn of the bob; rising when the vertical speed turned upwards.
    virtual void showBobFrame(bool rising) { showFrame(rising ? m_bodyUpFrame : m_bodyDownFrame); }

    // Body images of "attack" number `number` at the level; frames body up and down.
    void initAttackImages(const char* number, MonsterLevel level) {
        initBodyImages("attack", number, level, false);
    }
    // The rising step before the first apex; a null apex frame keeps the body as it is.
    void stepFirstAppearance(float dt, bool ceiling, engine::SpriteFrame* apexFrame);
    // Random sideways speed, the slowest upward launch and full gravity.
    void initRiseSpeed();
    // The common start of every kind's attackActionNine(): the blink is over. False for a monster
    // killed during the blink: its attack never begins, so it shoots nothing and is not held back.
    bool startAttack();
    bool canStartAttack() const;
    bool isAnyVolleyShotVisible() const;
    // Each visible bullet of the volley flies its step and is hidden once above the screen; the
    // attack ends when none is left.
    void updateBullets(float dt);
    float launchHeightOffset() const;

    engine::Sprite* m_attackEffects[ATTACK_EFFECT_COUNT] = {};
    bool m_firstAppearance = false;
    bool m_preparing = false;
    engine::Retained<engine::NodeAction> m_attackActions[ATTACK_ACTION_COUNT];

  private:
    void blinkAttack(int step, bool white);
};
