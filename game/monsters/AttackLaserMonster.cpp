#include "monsters/AttackLaserMonster.h"

#include <cmath>

#include "app/Screen.h"
#include "audio/AudioUtil.h"
#include "effects/ShaderEffectSprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"
#include "monsters/MonsterRandom.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

const float AttackLaserMonster::BLOOD[3] = {6, 12, 24};
const float AttackLaserMonster::ADD_SPEED[3] = {4, 5, 6};

namespace {

constexpr float ATTACK_PROBABILITY = 0.7f;
constexpr float LASER_OFFSET_X = 3.f;
constexpr float LASER_OFFSET_Y = -18.f;

}  // namespace

AttackLaserMonster* AttackLaserMonster::create(MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new AttackLaserMonster(), [&](AttackLaserMonster* monster) { return monster->init(level); });
}

AttackLaserMonster::~AttackLaserMonster() { cleanup(); }

void AttackLaserMonster::initSpeed() { initRiseSpeed(); }

// It enters from beyond the edge it moves away from.
void AttackLaserMonster::initPosition() {
    AttackMonster::initPosition();
    m_body->setPositionX(m_speedX >= 0.f ? -ATTACK_LASER_MONSTER_BORN_X
                                         : Screen::DESIGN_WIDTH + ATTACK_LASER_MONSTER_BORN_X);
}

void AttackLaserMonster::initAttackEffectResource() {
    static constexpr float times[3] = {ATTACK_LASER_TIME_LOW, ATTACK_LASER_TIME_MEDIUM,
                                       ATTACK_LASER_TIME_HIGH};
    m_laser = engine::Retained<engine::ProgressTimer>::retain(
        engine::ProgressTimer::create(ResourceManager::getInstance()->createSpriteOrPlaceholder(
            this, ResourceName::Image::Game::MONSTER_ATTACK_TWO_EFFECT)));
    m_laser->setType(engine::ProgressTimerType::BAR);
    m_laser->setMidpoint({0.f, 0.f});
    m_laser->setBarChangeRate({0.f, 1.f});
    m_laserAction = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::ProgressTo::create(ATTACK_LASER_GROW_TIME, 100.f), engine::DelayTime::create(times[m_level]),
         engine::CallFunc::create(this, &AttackLaserMonster::endAttackLaser)}));
}

// Narrow inside the scaled body, yet of its full height.
void AttackLaserMonster::setAttackEffectScaleRatio() {
    m_laser->setScaleX(m_scaleRatio);
    m_laser->setScaleY(1.f / m_scaleRatio);
}

void AttackLaserMonster::addAttackEffect() { m_body->addChild(m_laser); }

void AttackLaserMonster::initAttackEffect() { m_laser->setVisible(false); }

void AttackLaserMonster::initAttackEffectPosition() {
    const engine::Size body = m_body->getContentSize();
    m_laser->setAnchorPoint({0.5f, 0.f});
    m_laser->setPosition(body.width / 2.f + LASER_OFFSET_X, body.height + LASER_OFFSET_Y);
}

// The laser rises at the first step of an attack, from nothing: the bar still holds the last
// attack's height until its action first runs. A dead monster's laser, a child of its hidden body,
// never rises, and an attack it had not begun is over.
void AttackLaserMonster::updateShotFlight(float /*dt*/) {
    if (m_laser->isVisible()) return;
    if (!m_alive) {
        m_attacking = false;
        return;
    }
    m_laser->setPercentage(0.f);
    m_laser->setVisible(true);
    m_laser->stopAction(m_laserAction);
    m_laser->runAction(m_laserAction);
}

void AttackLaserMonster::endAttackLaser() {
    m_laser->setVisible(false);
    m_attacking = false;
}

// The laser is compared where it stands in the run layer, which is this node's space. Between the
// attack's start and the next step the laser is not up yet and touches nothing.
// Sideways only the box centre counts: it must be under the laser's column.
int AttackLaserMonster::checkHeroCollision(float x, float y, float /*width*/, float height) {
    if (!m_laser->isVisible()) return 0;
    const engine::Vec2 bottom = convertToNodeSpace(m_body->convertToWorldSpace(m_laser->getPosition()));
    const engine::Size box = m_laser->getBoundingBox().size;
    const float grown = box.height * m_laser->getPercentage() / 100.f;
    if (std::fabs(x - bottom.x) >= box.width / 2.f) return 0;
    if (bottom.y < y + height / 2.f && bottom.y + grown > y - height / 2.f) return bottom.x > x ? 1 : 2;
    return 0;
}

void AttackLaserMonster::attackRandomly() {
    if (randomUnit() > ATTACK_PROBABILITY && canStartAttack()) prepareAttack();
}

void AttackLaserMonster::playAttackSound() { AudioUtil::playSound(ResourceName::Audio::MONSTER_LASER); }

void AttackLaserMonster::attackActionNine() {
    if (!startAttack()) return;
    m_launchDone = true;
    playAttackSound();
}
