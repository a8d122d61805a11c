/*
 * Runs a monster that stands beside the band and sends fireballs across the screen. attackRandomly
 * picks the group and prepares, attackActionNine lines the group up, updateShootFireBall slides
 * the hidden fireballs to the launch point and shows them there, and updateFireBalls carries the
 * visible ones to the far side. Visibility is a fireball's state: hidden is waiting or spent,
 * visible is launched. m_bornLeft sets the directions, and the inherited m_launchDone and
 * m_attacking record how far the attack has come.
 */
#include "monsters/AttackFireBallMonster.h"

#include <cmath>
#include <vector>

#include "app/Screen.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "effects/ShaderEffectSprite.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"
#include "monsters/MonsterRandom.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "world/RunSprite.h"

namespace images = ResourceName::Image::Game;

// Both tables are indexed by m_level, so the levels must stay 0, 1 and 2.
const float AttackFireBallMonster::BLOOD[3] = {10, 20, 40};
const float AttackFireBallMonster::ADD_SPEED[3] = {5, 6, 7};

namespace {

constexpr float FIREBALL_FRAME_TIME = 0.1f;

}  // namespace

AttackFireBallMonster* AttackFireBallMonster::create(MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new AttackFireBallMonster(), [&](AttackFireBallMonster* monster) { return monster->init(level); });
}

// The high level has a middle piece that is set up with the halves but never shown.
void AttackFireBallMonster::initResourceWithHighLevel() {
    initAttackImages("three", MONSTER_LEVEL_HIGH);
    m_middle = ResourceManager::getInstance()->createSpriteOrPlaceholder(
        this, MonsterImages::bodyImage("attack", "three", MONSTER_LEVEL_HIGH, "middle").c_str());
}

void AttackFireBallMonster::setSpriteScaleRatio() {
    AttackMonster::setSpriteScaleRatio();
    // Null below the high level, hence the test before each use.
    if (m_middle) m_middle->setScale(m_scaleRatio);
}

void AttackFireBallMonster::initAttackEffectResource() {
    // Every slot gets a sprite whatever the level, because placing and flipping go through whole
    // groups, not just the fireballs the level throws.
    for (engine::Sprite*& fireBall : m_attackEffects)
        fireBall = ResourceManager::getInstance()->createSpriteOrPlaceholder(
            this, images::MONSTER_ATTACK_THREE_EFFECT_01);
}

void AttackFireBallMonster::setAttackEffectScaleRatio() {
    for (engine::Sprite* fireBall : m_attackEffects) fireBall->setScale(m_scaleRatio);
}

void AttackFireBallMonster::addAttackEffect() {
    const std::vector<const char*> frames = {
        images::MONSTER_ATTACK_THREE_EFFECT_01, images::MONSTER_ATTACK_THREE_EFFECT_02,
        images::MONSTER_ATTACK_THREE_EFFECT_03, images::MONSTER_ATTACK_THREE_EFFECT_04,
        images::MONSTER_ATTACK_THREE_EFFECT_05};
    for (engine::Sprite* fireBall : m_attackEffects) {
        addChild(fireBall);
        animateForever(this, fireBall, frames, FIREBALL_FRAME_TIME);
    }
}

void AttackFireBallMonster::addMonster() {
    AttackMonster::addMonster();
    if (m_middle) addChild(m_middle);
}

void AttackFireBallMonster::initMonster() {
    AttackMonster::initMonster();
    if (m_middle) m_middle->setVisible(false);
    // Zero means no group has been picked yet and keeps updateShootFireBall idle.
    m_firedGroupNumber = 0;
}

void AttackFireBallMonster::initAttackEffect() {
    for (engine::Sprite* fireBall : m_attackEffects) fireBall->setVisible(false);
}

void AttackFireBallMonster::initSpeed() {
    static constexpr float speeds[3] = {ATTACK_FIREBALL_SPEED_LOW, ATTACK_FIREBALL_SPEED_MEDIUM,
                                        ATTACK_FIREBALL_SPEED_HIGH};
    m_speedX = 0.f;
    m_speedY = getRandomSpeedY();
    m_gravity = GRAVITY_SPEED_MAX;
    // A positive amount for now; initAttackEffectPosition adds the sign of the side. Run after it,
    // this line would send a right-hand monster's fireballs the wrong way.
    m_fireBallSpeed = speeds[m_level];
}

void AttackFireBallMonster::initPosition() {
    initAttackEffectPosition();
    parkHalves();
    if (m_middle) m_middle->setPosition(m_leftHalf->getPosition());
    layoutBloodBar(ATTACK_BLOOD_OFFSET_Y);
}

// The side is drawn first, then the place within the strip beside the band; a monster at the left
// faces right.
void AttackFireBallMonster::initAttackEffectPosition() {
    m_bornLeft = randomUnit() <= 0.5f;
    const float r = randomUnit();
    // With r at 0.25 the monster stands 25 units outside the band's edge; 100 is the furthest.
    const float x =
        m_bornLeft ? BAND_LEFT - ATTACK_FIREBALL_X_OFFSET * r : BAND_RIGHT + ATTACK_FIREBALL_X_OFFSET * r;
    m_body->setPosition(x, BORN_HEIGHT);
    m_body->setFlipX(m_bornLeft);
    for (engine::Sprite* sprite : {m_leftHalf, m_rightHalf, m_middle}) {
        if (sprite) sprite->setFlipX(m_bornLeft);
    }
    for (engine::Sprite* fireBall : m_attackEffects) fireBall->setFlipX(m_bornLeft);
    // Taking the absolute value first makes the result independent of the old sign: 6 stays 6 at
    // the left and becomes -6 at the right.
    m_fireBallSpeed = m_bornLeft ? std::fabs(m_fireBallSpeed) : -std::fabs(m_fireBallSpeed);
    // Comes last, since the fireballs are placed from the body's position and side.
    for (int group = 1; group <= GROUP_COUNT; ++group) resetFireBallPositionWithID(group);
}

// How far from the body's centre a fireball appears: a content width of 120 gives 60 - 10 = 50,
// times ATTACK_SCALE_RATIO.
float AttackFireBallMonster::launchDistance() const {
    return (m_body->getContentSize().width / 2.f - 10.f) * ATTACK_SCALE_RATIO;
}

void AttackFireBallMonster::resetFireBallPositionWithID(int group) {
    const engine::Vec2 body = m_body->getPosition();
    const float d = launchDistance();
    for (int k = 0; k < GROUP_SIZE; ++k) {
        const float spacing = ATTACK_FIREBALL_INTERVAL * static_cast<float>(k);
        engine::Sprite* fireBall = getFireBall(group, k);
        // Fireball 0 starts at the launch point and the others queue behind it, against the
        // direction of flight. For a body at x = 40 facing right with d = 50 they start at 90, -30
        // and -150.
        fireBall->setPosition(m_bornLeft ? body.x + d - spacing : body.x + spacing - d,
                              body.y + ATTACK_FIREBALL_Y_OFFSET);
        fireBall->setVisible(false);
    }
}

// Only a thrown group has a launch phase.
void AttackFireBallMonster::updateShootFireBall(float dt) {
    if (m_firedGroupNumber < 1 || m_firedGroupNumber > GROUP_COUNT) return;
    for (int k = 0; k < getVolleySize(); ++k) {
        checkFireBallLaunch(getFireBall(m_firedGroupNumber, k), k == getVolleySize() - 1, dt);
    }
}

void AttackFireBallMonster::checkFireBallLaunch(engine::Sprite* fireBall, bool last, float dt) {
    const float bodyX = m_body->getPositionX();
    const float d = launchDistance();
    const bool reached =
        m_bornLeft ? fireBall->getPositionX() >= bodyX + d : fireBall->getPositionX() <= bodyX - d;
    // A hidden fireball that has reached the launch point appears without moving in this call;
    // waiting and flying ones move a step. The queue's spacing therefore times the shots: 120
    // units at 6 per frame put 20 frames between them.
    if (!fireBall->isVisible() && reached) {
        // The height is taken again because the body may have moved up or down since the group was
        // lined up.
        fireBall->setPositionY(m_body->getPositionY() + ATTACK_FIREBALL_Y_OFFSET);
        fireBall->setVisible(true);
        playAttackSound();
        // The last fireball queues furthest back, so once it appears the whole volley is out.
        if (last) m_launchDone = true;
    } else {
        fireBall->setPositionX(fireBall->getPositionX() + m_fireBallSpeed * Units::framesIn(dt));
    }
}

// Groups never thrown count as finished, their fireballs being hidden.
void AttackFireBallMonster::updateFireBalls(float dt) {
    bool anyFlying = false;
    for (int group = 1; group <= GROUP_COUNT; ++group) {
        if (flyGroup(group, dt)) {
            anyFlying = true;
            continue;
        }
        // Also hides fireballs that stopped at the far side while later ones were still flying.
        for (int k = 0; k < GROUP_SIZE; ++k) getFireBall(group, k)->setVisible(false);
    }
    if (!anyFlying) m_attacking = false;
}

bool AttackFireBallMonster::flyGroup(int group, float dt) {
    const float farSide = m_bornLeft ? Screen::DESIGN_WIDTH + BORDER_DISTANCE : -BORDER_DISTANCE;
    bool lastMoved = false;
    for (int k = 0; k < getVolleySize(); ++k) {
        engine::Sprite* fireBall = getFireBall(group, k);
        // Cleared for each fireball, so only the last one of the volley decides the result. While
        // that one still waits hidden the group counts as over, so flight updates must not begin
        // before the launch is done.
        lastMoved = false;
        if (!fireBall->isVisible()) continue;
        const float x = fireBall->getPositionX() + m_fireBallSpeed * Units::framesIn(dt);
        // A fireball that would pass the far side stays where it is, still visible, until
        // updateFireBalls hides the group.
        if (m_bornLeft ? x > farSide : x < farSide) continue;
        fireBall->setPositionX(x);
        lastMoved = true;
    }
    return lastMoved;
}

// x and y are the centre of the box, and its edges do not count: with x = 100 and a width of 60, a
// fireball's centre must lie strictly between 70 and 130.
bool AttackFireBallMonster::isShotTouching(const engine::Sprite* fireBall, float x, float y, float width,
                                           float height) const {
    return fireBall->isVisible() && std::fabs(x - fireBall->getPositionX()) < width / 2.f &&
           std::fabs(y - fireBall->getPositionY()) < height / 2.f;
}

void AttackFireBallMonster::attackRandomly() {
    if (randomUnit() > 0.f && !getFireBall(1, 0)->isVisible()) {
        m_firedGroupNumber = 1;
        // The group is already chosen at this point, but preparing starts only if none is under
        // way and the body is high enough.
        if (!m_preparing && m_body->getPositionY() >= ATTACK_MIN_HEIGHT) prepareAttack();
    }
}

void AttackFireBallMonster::playAttackSound() { AudioUtil::playSound(ResourceName::Audio::MONSTER_FIREBALL); }

void AttackFireBallMonster::attackActionNine() {
    if (!startAttack()) return;
    m_launchDone = false;
    // Lines the group up from the body's present position. The number must be 1 to 3 here, because
    // 0 would make getFireBall index from -3.
    resetFireBallPositionWithID(m_firedGroupNumber);
}
