#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "monsters/MonsterTypes.h"
#include "world/BasicItem.h"
#include "world/MonsterContact.h"

namespace engine {
class LabelAtlas;
class NodeAction;
class Sprite;
class SpriteFrame;
}  // namespace engine

class ShaderEffectSprite;

// Base of every monster of a run: hit points with their bar, the flight from below the screen, the
// shield flashing, hits by sword and bomb, and the death into two halves and five pieces of debris
// with the speed bonus shown where it died. The node stays at the run layer's origin; the body sprite
// carries the monster's position.
class BasicMonster : public BasicItem, public MonsterContact {
  public:
    static constexpr float GAME_WIDTH = 600.f;
    static constexpr float BORN_HEIGHT = -200.f;
    static constexpr float BORDER_DISTANCE = 150.f;
    static constexpr float MONSER_MAX_HEIGHT = 400.f;
    static constexpr float MIN_SPEED_X = 1.25f;
    static constexpr float MAX_SPEED_X = 3.5f;
    static constexpr float MIN_SPEED_Y = 8.f;
    static constexpr float MAX_SPEED_Y = 10.f;
    static constexpr float CRITICAL_SPEED_Y = 2.f;
    static constexpr float GRAVITY_SPEED_MIN = 0.05f;
    static constexpr float GRAVITY_SPEED_MAX = 0.1f;
    static constexpr float GRAVITY_DELTA = 0.01f;
    static constexpr float MIN_DEAD_SPEED_X = 1.f;
    static constexpr float MAX_DEAD_SPEED_X = 2.5f;
    static constexpr float MIN_DEAD_SPEED_Y = 4.f;
    static constexpr float MAX_DEAD_SPEED_Y = 6.f;
    static constexpr float MIN_DEAD_SPEED_ANGLE = 0.5f;
    static constexpr float MAX_DEAD_SPEED_ANGLE = 1.5f;
    static constexpr int DEAD_PART_COUNT = 5;
    static constexpr float DEAD_PART_SCALE_RATIO = 0.3f;
    static constexpr float DEFEND_SHOW_WHITE_TIME = 0.05f;
    static constexpr int DEFEND_ACTION_COUNT = 9;
    static constexpr float HURT_SHOW_RED_TIME = 0.4f;
    static constexpr float PROP_SHOW_PROBABILITY = 0.85f;
    static constexpr int NO_ATTACK_TYPE = -1;

    MonsterContact* asMonsterContact() override { return this; }
    bool isAlive() const override { return m_alive; }
    // A sword hit of the hero's attack damage.
    void hurtDamage() override;
    // Dies at once with the kill counted, as on a revive; nothing for a monster already dead.
    void commitSuicide() override;
    virtual bool isShown() const { return m_shown; }
    virtual void setShown(bool shown) { m_shown = shown; }
    // Sets a monster up again for another flight; nothing in a run re-uses monsters.
    virtual void resetMonster();
    virtual bool isDefending() const { return m_defending; }
    // The shield is up: a hero who touches the monster is hurt.
    bool isDefendShown() const override { return m_defendShown; }
    bool isAttacking() const override { return m_attacking; }
    // The body: its position and bounding box are the monster's.
    engine::Sprite* getMonster() const override;
    ShaderEffectSprite* getBody() const { return m_body; }
    virtual void stopAttack() {}
    // A bomb of the hero's damage times the multiplier. True when it kills; refused (false, no
    // damage) while the explosion of an earlier bomb still runs.
    virtual bool explode(int multiplier);
    int getMonsterType() const override = 0;
    // Only attacking monsters shoot; the others have no attack type and never touch the hero so.
    int getAttackType() const override { return NO_ATTACK_TYPE; }
    int checkHeroCollision(float, float, float, float) override { return 0; }

    float getBlood() const { return m_blood; }
    float getFullBlood() const { return m_fullBlood; }
    float getAddSpeed() const { return m_addSpeed; }
    float getAddSpeedPlus() const { return m_addSpeedPlus; }
    float getScaleRatio() const { return m_scaleRatio; }
    MonsterLevel getLevel() const { return m_level; }
    bool isExploding() const { return m_exploding; }
    float getSpeedX() const { return m_speedX; }
    float getSpeedY() const { return m_speedY; }
    float getGravity() const { return m_gravity; }
    engine::Sprite* getBloodBar() const { return m_bloodBar; }
    engine::Sprite* getBloodBackground() const { return m_bloodBackground; }
    engine::Sprite* getLeftHalf() const { return m_leftHalf; }
    engine::Sprite* getRightHalf() const { return m_rightHalf; }
    engine::Sprite* getDeadPart(int index) const { return m_deadParts[index]; }
    engine::Sprite* getSpeedArrow() const { return m_speedArrow; }
    engine::LabelAtlas* getAddSpeedLabel() const { return m_addSpeedLabel; }
    engine::LabelAtlas* getAddSpeedPlusLabel() const { return m_addSpeedPlusLabel; }

  protected:
    struct DeadMotion {
        float speedX = 0.f;
        float speedY = 0.f;
        float speedAngle = 0.f;
    };

    BasicMonster() = default;
    ~BasicMonster() override;

    virtual void initResource();
    virtual void initDeadParts();
    virtual void initBlood();
    virtual void initAddSpeed();
    virtual void initExplodeAnimation();
    virtual void initDefendAction();
    virtual void initData();
    virtual float getRandomPositionX(bool bornLeft);
    virtual float getRandomSpeedX();
    virtual float getRandomSpeedY();
    virtual float getDeadPartSpeedX();
    virtual float getDeadPartSpeedY();
    virtual float getDeadPartSpeedAngle();
    virtual void updateDeadParts(float dt);
    virtual void bombDamage();
    virtual void die();
    virtual void beginDefend();
    virtual void endDefend();
    virtual void updateGravitySpeed(float dt);

    virtual void initResourceWithLowLevel() = 0;
    virtual void initResourceWithMediumLevel() = 0;
    virtual void initResourceWithHighLevel() = 0;
    virtual void addMonster() = 0;
    // The state every kind starts in: the rising frame shown normally, halves hidden, alive, no
    // shield, no attack.
    virtual void initMonster();
    virtual void initSpeed() = 0;
    virtual void initPosition() = 0;
    virtual void setScaleRatio() = 0;
    virtual void setSpriteScaleRatio();
    virtual void setBloodValue() = 0;
    virtual void setAddSpeedValue() = 0;

    virtual void defendActionOne();
    virtual void defendActionTwo();
    virtual void defendActionThree();
    virtual void defendActionFour();
    virtual void defendActionFive();
    virtual void defendActionSix();
    virtual void defendActionSeven();
    virtual void defendActionEight();
    virtual void defendActionNine();

    // Every kind's init: the type member and the level, then the pictures and the starting state.
    bool initKind(int monsterType, MonsterLevel level);
    // The common end of every kind's setBloodValue() and setAddSpeedValue().
    void finishBloodValue(float blood);
    void finishAddSpeedValue(float addSpeed);
    // The standard flight step; false when the new position is off the play area, in which case the
    // monster has been taken off the screen and the body was not moved.
    bool moveByFlight(float dt);
    static bool isOutside(const engine::Vec2& position);
    void removeFromScreen();
    void layoutBloodBar(float offsetY);
    void rescaleBloodBar();
    // The shield blink: white for the even steps, normal for the odd ones, then the next step.
    void blinkDefend(int step, bool white);
    void showFrame(engine::SpriteFrame* frame);
    void parkHalves();
    // The half added later is drawn on top of the other.
    void addHalves(bool rightFirst);
    // The birth of the plain and shielded kinds: random speeds, full gravity.
    void initFlightSpeed();
    // Random x in the band by the direction of flight, at the birth height; halves parked; the
    // blood bar that far from the top of the body.
    void initBornPosition(float bloodOffsetY);
    // The body sprite, its frames and the two halves from the kind's pictures at the level: one body
    // picture (single), or one for rising and one for falling.
    void initBodyImages(const char* category, const char* number, MonsterLevel level, bool singleBody);
    // A kind drawn with one body picture shows it throughout; the others rise and fall with theirs.
    engine::SpriteFrame* risingFrame() const { return m_bodyFrame ? m_bodyFrame : m_bodyUpFrame; }
    engine::SpriteFrame* restingFrame() const { return m_bodyFrame ? m_bodyFrame : m_bodyDownFrame; }
    void killWithBonus();

    int m_monsterType = MONSTER_TYPE_ORIGIN;
    MonsterLevel m_level = MONSTER_LEVEL_LOW;
    ShaderEffectSprite* m_body = nullptr;
    engine::Retained<engine::SpriteFrame> m_bodyFrame;
    engine::Retained<engine::SpriteFrame> m_bodyUpFrame;
    engine::Retained<engine::SpriteFrame> m_bodyDownFrame;
    engine::Retained<engine::SpriteFrame> m_bodyDefenseFrame;
    engine::Retained<engine::SpriteFrame> m_bodyAttackFrame;
    engine::Sprite* m_leftHalf = nullptr;
    engine::Sprite* m_rightHalf = nullptr;
    engine::Sprite* m_deadParts[DEAD_PART_COUNT] = {};
    float m_scaleRatio = 1.f;
    bool m_alive = false;
    bool m_shown = false;
    bool m_defending = false;
    bool m_defendShown = false;
    bool m_attacking = false;
    // Only attacking kinds read it: no shot of the current volley waits to be launched.
    bool m_launchDone = true;
    float m_speedX = 0.f;
    float m_speedY = 0.f;
    float m_gravity = 0.f;
    DeadMotion m_leftMotion;
    DeadMotion m_rightMotion;
    DeadMotion m_deadPartMotions[DEAD_PART_COUNT];
    float m_blood = 0.f;
    float m_fullBlood = 0.f;
    engine::Sprite* m_bloodBar = nullptr;
    engine::Sprite* m_bloodBackground = nullptr;
    float m_addSpeed = 0.f;
    // Kept: at the death it moves to the run layer and may outlive the monster there.
    engine::Retained<engine::Sprite> m_speedArrow;
    engine::LabelAtlas* m_addSpeedLabel = nullptr;
    engine::Sprite* m_plusSign = nullptr;
    engine::LabelAtlas* m_addSpeedPlusLabel = nullptr;
    float m_addSpeedPlus = 0.f;
    engine::Retained<engine::NodeAction> m_explodeAction;
    bool m_exploding = false;
    engine::Retained<engine::NodeAction> m_defendActions[DEFEND_ACTION_COUNT];
    engine::Retained<engine::NodeAction> m_hurtAction;

  private:
    void moveDeadPart(engine::Sprite* part, DeadMotion& motion, float dt);
    void showSpeedIndicator(const engine::Vec2& position);
    void moveSpeedIndicatorToStage();
    void burstDeadParts(const engine::Vec2& position);
    void restoreFrameAfterExplosion();

    engine::Retained<engine::SpriteFrame> m_frameBeforeExplosion;
};
