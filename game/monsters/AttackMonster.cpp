/*
 * Drives a shooting monster through its rise, its hover, its white flash and the flight of its
 * shots. While it lives, update() steps the rise until the apex and then the hover, whose turns
 * ask the kind through attackRandomly() whether to attack. prepareAttack() starts a chain of nine
 * timed actions on the body, and the last one lands in the kind's attackActionNine(). m_preparing
 * covers the flash, m_launchDone separates launch from flight, and m_attacking lasts until the
 * shots are gone. After death the flight goes on beside the falling pieces.
 */
#include "monsters/AttackMonster.h"

#include <cmath>

#include "app/Screen.h"
#include "app/Units.h"
#include "effects/ShaderEffectSprite.h"
#include "effects/ShaderManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

// Cleans up here as well as in the base, because m_attackActions belongs to this class and is
// already destroyed when ~BasicMonster() runs.
AttackMonster::~AttackMonster() { cleanup(); }

void AttackMonster::initResource() {
    initAttackEffectResource();
    BasicMonster::initResource();
}

void AttackMonster::initRiseSpeed() {
    m_speedX = getRandomSpeedX();
    m_speedY = MIN_SPEED_Y;
    m_gravity = GRAVITY_SPEED_MAX;
}

void AttackMonster::setSpriteScaleRatio() {
    BasicMonster::setSpriteScaleRatio();
    setAttackEffectScaleRatio();
}

void AttackMonster::addMonster() {
    addChild(m_body);
    addAttackEffect();
    addHalves(true);
}

void AttackMonster::initMonster() {
    BasicMonster::initMonster();
    initAttackEffect();
    initAttackAction();
    // True means that no launch is pending. Left false, the next hover step would run
    // updateShotLaunch() without an attack.
    m_launchDone = true;
    m_preparing = false;
    m_firstAppearance = true;
}

void AttackMonster::initPosition() {
    // The side of birth follows the sign of m_speedX, so the speed has to be drawn before this
    // call to matter here.
    m_body->setPosition(getRandomPositionX(m_speedX >= 0.f), BORN_HEIGHT);
    initAttackEffectPosition();
    parkHalves();
    layoutBloodBar(ATTACK_BLOOD_OFFSET_Y);
}

// Built once: a monster set up again keeps its actions.
void AttackMonster::initAttackAction() {
    if (m_attackActions[0]) return;
    using Step = void (AttackMonster::*)();
    const Step steps[ATTACK_ACTION_COUNT] = {
        &AttackMonster::attackActionOne,   &AttackMonster::attackActionTwo,
        &AttackMonster::attackActionThree, &AttackMonster::attackActionFour,
        &AttackMonster::attackActionFive,  &AttackMonster::attackActionSix,
        &AttackMonster::attackActionSeven, &AttackMonster::attackActionEight,
        &AttackMonster::attackActionNine};
    for (int i = 0; i < ATTACK_ACTION_COUNT; ++i) {
        const Step step = steps[i];
        // Action i waits and then calls steps[i]. The pointers name virtual methods, so the ninth
        // step reaches the kind's own attackActionNine().
        m_attackActions[i] = engine::Retained<engine::NodeAction>::retain(
            engine::Sequence::create({engine::DelayTime::create(ATTACK_SHOW_WHITE_TIME),
                                      engine::CallFunc::create([this, step] { (this->*step)(); })}));
    }
}

void AttackMonster::update(float dt) {
    if (m_alive) {
        updateAttackMonster(dt);
        return;
    }
    updateDeadParts(dt);
    // updateDeadParts() keeps an ordinary attacker on screen while m_attacking is set. The flight
    // must go on here to clear the flag, or the dead monster would stay.
    if (m_attacking) updateShotFlight(dt);
}

void AttackMonster::updateAttackMonster(float dt) {
    if (m_firstAppearance) {
        updateFirstAppearance(dt);
        return;
    }
    if (!m_launchDone) {
        updateShotLaunch(dt);
    } else if (m_attacking) {
        updateShotFlight(dt);
    }
    updateMoveAttackMonster(dt);
}

void AttackMonster::updateFirstAppearance(float dt) { stepFirstAppearance(dt, true, m_bodyDownFrame); }

void AttackMonster::stepFirstAppearance(float dt, bool ceiling, engine::SpriteFrame* apexFrame) {
    const float frames = Units::framesIn(dt);
    engine::Vec2 position = m_body->getPosition();
    position.x += m_speedX * frames;
    position.y += m_speedY * frames;
    const float before = m_speedY;
    m_speedY -= m_gravity * frames;
    // The apex is the step in which the speed passes from upward or zero to zero or downward. From
    // there the hover takes over with the weakest gravity.
    if (before >= 0.f && m_speedY <= 0.f) {
        showFrame(apexFrame);
        m_firstAppearance = false;
        m_gravity = GRAVITY_SPEED_MIN;
    }
    updateGravitySpeed(dt);
    if (isOutside(position)) {
        removeFromScreen();
        return;
    }
    if (ceiling && position.y >= MONSER_MAX_HEIGHT) position.y = MONSER_MAX_HEIGHT;
    m_body->setPosition(position);
}

// The vertical step is once per frame and unscaled, as the monsters have always bobbed.
void AttackMonster::updateMoveAttackMonster(float dt) {
    const float frames = Units::framesIn(dt);
    engine::Vec2 position = m_body->getPosition();
    if (isMovingSideways()) {
        if (position.x < BAND_LEFT) {
            m_speedX += ATTACK_MOVE_SPEED_X_GRAVITY * frames;
        } else if (position.x > BAND_RIGHT) {
            m_speedX -= ATTACK_MOVE_SPEED_X_GRAVITY * frames;
        }
        position.x += m_speedX * frames;
    }
    const bool wasRising = m_speedY > 0.f;
    position.y += m_speedY;
    m_speedY -= m_gravity * frames;
    // Gravity flips sign whenever the speed reaches CRITICAL_SPEED_Y in the direction of travel.
    // This swings the speed back and forth between about plus and minus that value, which makes
    // the bob.
    if (wasRising ? m_speedY >= CRITICAL_SPEED_Y : m_speedY <= -CRITICAL_SPEED_Y) m_gravity = -m_gravity;
    const bool turned = wasRising ? m_speedY <= 0.f : m_speedY > 0.f;
    if (position.y >= MONSER_MAX_HEIGHT) position.y = MONSER_MAX_HEIGHT;
    // Both turns, at the top and at the bottom of the bob, change the frame and give a chance to
    // attack.
    if (turned) {
        showBobFrame(!wasRising);
        attackRandomly();
    }
    m_body->setPosition(position);
}

void AttackMonster::prepareAttack() {
    // Stays set until startAttack(), so canStartAttack() refuses a second flash while this one
    // runs.
    m_preparing = true;
    m_body->changeShader(ShaderManager::EFFECT_COLOR_WHITE);
    m_body->runAction(m_attackActions[0]);
}

// The body is white during waits 0, 2, 4, 6 and 8 and plain during the four between: 0.25 s white
// and 0.20 s plain.
void AttackMonster::blinkAttack(int step, bool white) {
    m_body->changeShader(white ? ShaderManager::EFFECT_COLOR_WHITE : ShaderManager::EFFECT_NULL);
    m_body->runAction(m_attackActions[step]);
}

void AttackMonster::attackActionOne() { blinkAttack(1, false); }
void AttackMonster::attackActionTwo() { blinkAttack(2, true); }
void AttackMonster::attackActionThree() { blinkAttack(3, false); }
void AttackMonster::attackActionFour() { blinkAttack(4, true); }
void AttackMonster::attackActionFive() { blinkAttack(5, false); }
void AttackMonster::attackActionSix() { blinkAttack(6, true); }
void AttackMonster::attackActionSeven() { blinkAttack(7, false); }
void AttackMonster::attackActionEight() { blinkAttack(8, true); }

bool AttackMonster::startAttack() {
    // The flag and the shader are reset before the check for life, so a monster killed during the
    // flash is left in a clean state too.
    m_preparing = false;
    m_body->changeShader(ShaderManager::EFFECT_NULL);
    if (!m_alive) return false;
    m_attacking = true;
    return true;
}

bool AttackMonster::canStartAttack() const {
    return !m_preparing && !m_attacking && m_body->getPositionY() >= ATTACK_MIN_HEIGHT;
}

bool AttackMonster::isShotTouching(const engine::Sprite* shot, float x, float y, float width,
                                   float height) const {
    // The centres may differ by less than half the difference of the sizes. With a hero box 40
    // wide and a shot 10 wide that is 15; a shot as large as the box cannot touch.
    const engine::Size box = shot->getBoundingBox().size;
    return shot->isVisible() && std::fabs(x - shot->getPositionX()) < width / 2.f - box.width / 2.f &&
           std::fabs(y - shot->getPositionY()) < height / 2.f - box.height / 2.f;
}

int AttackMonster::checkHeroCollision(float x, float y, float width, float height) {
    for (int order = 0; order < getVolleyShotCount(); ++order) {
        engine::Sprite* shot = getVolleyShot(order);
        if (!isShotTouching(shot, x, y, width, height)) continue;
        // One call reports one hit at most. Other shots that also touch stay visible and are
        // tested on the next call.
        shot->setVisible(false);
        if (!isAnyVolleyShotVisible()) stopAttack();
        return 1;
    }
    return 0;
}

bool AttackMonster::isAnyVolleyShotVisible() const {
    for (int order = 0; order < getVolleyShotCount(); ++order) {
        if (getVolleyShot(order)->isVisible()) return true;
    }
    return false;
}

void AttackMonster::updateBullets(float dt) {
    for (int order = 0; order < getVolleyShotCount(); ++order) {
        engine::Sprite* bullet = getVolleyShot(order);
        if (!bullet->isVisible()) continue;
        bullet->setPosition(bullet->getPosition() + getVolleyShotStep(order, dt));
        if (bullet->getPositionY() > Screen::DESIGN_HEIGHT + BORDER_DISTANCE) bullet->setVisible(false);
    }
    // Call this once the volley is launched: with its bullets still hidden, the attack would end
    // at once.
    if (!isAnyVolleyShotVisible()) m_attacking = false;
}

float AttackMonster::launchHeightOffset() const { return m_body->getBoundingBox().size.height / 2.f; }
