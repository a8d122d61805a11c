/*
 * Runs the bullet monster's volley: attackRandomly decides when to prepare, attackActionNine
 * stacks the bullets below the launch point, and updateShootBullet raises them until each one
 * appears. m_level picks the speed and the number of bullets, so it must be set before the init
 * methods run.
 */
#include "monsters/AttackBulletMonster.h"

#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "effects/ShaderEffectSprite.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"
#include "monsters/MonsterRandom.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

const float AttackBulletMonster::BLOOD[3] = {3, 6, 12};
const float AttackBulletMonster::ADD_SPEED[3] = {3, 4, 5};

namespace {

constexpr float ATTACK_PROBABILITY = 0.4f;

}  // namespace

AttackBulletMonster* AttackBulletMonster::create(MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new AttackBulletMonster(), [&](AttackBulletMonster* monster) { return monster->init(level); });
}

void AttackBulletMonster::initSpeed() {
    static constexpr float speeds[3] = {ATTACK_BULLET_SPEED_LOW, ATTACK_BULLET_SPEED_MEDIUM,
                                        ATTACK_BULLET_SPEED_HIGH};
    initRiseSpeed();
    m_bulletSpeed = speeds[m_level];
}

void AttackBulletMonster::initAttackEffectResource() {
    // Only the slots up to getBulletCount are filled, so loops over m_attackEffects in this class
    // must keep to that bound.
    for (int i = 0; i < getBulletCount(); ++i) {
        m_attackEffects[i] = ResourceManager::getInstance()->createSpriteOrPlaceholder(
            this, ResourceName::Image::Game::MONSTER_ATTACK_ONE_EFFECT);
    }
}

void AttackBulletMonster::setAttackEffectScaleRatio() {
    for (int i = 0; i < getBulletCount(); ++i) m_attackEffects[i]->setScale(m_scaleRatio);
}

void AttackBulletMonster::addAttackEffect() {
    for (int i = 0; i < getBulletCount(); ++i) addChild(m_attackEffects[i], -1);
}

void AttackBulletMonster::initAttackEffect() {
    for (int i = 0; i < getBulletCount(); ++i) m_attackEffects[i]->setVisible(false);
}

void AttackBulletMonster::initAttackEffectPosition() {
    const engine::Vec2 top =
        m_body->getPosition() + engine::Vec2(0.f, launchHeightOffset() + ATTACK_BULLET_OFFSET_Y);
    for (int i = 0; i < getBulletCount(); ++i) {
        // Bullet 0 starts at the launch point and each next one 120 lower. At medium speed 6 the
        // second bullet therefore needs 20 frames to reach a launch point that stays still.
        m_attackEffects[i]->setPosition(top.x, top.y - ATTACK_BULLET_INTERVAL * static_cast<float>(i));
    }
}

// Stays false until the first bullet has appeared, even if m_attacking is already set.
bool AttackBulletMonster::isAttacking() const { return m_attacking && m_attackEffects[0]->isVisible(); }

engine::Vec2 AttackBulletMonster::getVolleyShotStep(int /*order*/, float dt) const {
    return {0.f, m_bulletSpeed * Units::framesIn(dt)};
}

void AttackBulletMonster::updateShootBullet(float dt) {
    for (int i = 0; i < getBulletCount(); ++i) checkBulletLaunch(i, dt);
}

// A bullet rises hidden under the head until it reaches the launch point, so the volley leaves one
// bullet after another at the monster's x of that moment.
void AttackBulletMonster::checkBulletLaunch(int index, float dt) {
    engine::Sprite* bullet = m_attackEffects[index];
    // Computed anew on each call, so the launch point follows the body as it moves.
    const float launchY = m_body->getPositionY() + launchHeightOffset() + ATTACK_BULLET_OFFSET_Y;
    if (!bullet->isVisible() && bullet->getPositionY() >= launchY) {
        bullet->setPositionX(m_body->getPositionX());
        bullet->setVisible(true);
        playAttackSound();
        // Bullets leave in index order, so the appearance of the last one ends the launch phase.
        if (index == getBulletCount() - 1) m_launchDone = true;
    } else {
        // Also moves bullets that are already visible, so the early ones keep climbing while later
        // ones wait their turn.
        bullet->setPositionY(bullet->getPositionY() + getVolleyShotStep(index, dt).y);
    }
}

void AttackBulletMonster::attackRandomly() {
    const float r = randomUnit();
    // A draw of 0.4 or less skips this attempt. The last bullet must be hidden as well, or a new
    // volley would pull back one still in flight.
    if (r > ATTACK_PROBABILITY && !m_attackEffects[getBulletCount() - 1]->isVisible() && canStartAttack()) {
        prepareAttack();
    }
}

void AttackBulletMonster::playAttackSound() { AudioUtil::playSound(ResourceName::Audio::MONSTER_BULLET); }

void AttackBulletMonster::attackActionNine() {
    // A refused start leaves the bullets and m_launchDone untouched.
    if (!startAttack()) return;
    m_launchDone = false;
    initAttackEffectPosition();
}
