/*
 * Sets up and runs a boss whose steps mostly split on m_bossType. A volley is a queue of hidden
 * bullets: attackActionNine() lines them up and clears m_launchDone, updateShootBullet() moves
 * them up and shows each as it reaches the muzzle, and the flag is set again once the end of the
 * queue is showing. The same sprites serve every volley, so a new one is refused while the end of
 * the last is still visible. The shield is ended by a retained timer action.
 */
#include "monsters/BossMonster.h"

#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "effects/ShaderEffectSprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterImages.h"
#include "monsters/MonsterRandom.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

const float BossMonster::BLOOD[2][3] = {{12, 25, 50}, {15, 30, 60}};
const float BossMonster::ADD_SPEED[2][3] = {{6, 7, 8}, {7, 8, 9}};

namespace {

// Both are thresholds on one roll, tested from the top down, not chances: 0.8 asks for the shield,
// 0.5 for a volley and 0.2 for nothing.
constexpr float DEFEND_PROBABILITY = 0.7f;
constexpr float ATTACK_PROBABILITY = 0.3f;
constexpr float BOSS_STREAM_ROTATION = 45.f;
constexpr float BULLET_SPEEDS[2][3] = {
    {BossMonster::BOSS_ONE_LOW_BULLET_SPEED, BossMonster::BOSS_ONE_MEDIUM_BULLET_SPEED,
     BossMonster::BOSS_ONE_HIGH_BULLET_SPEED},
    {BossMonster::BOSS_TWO_LOW_BULLET_SPEED, BossMonster::BOSS_TWO_MEDIUM_BULLET_SPEED,
     BossMonster::BOSS_TWO_HIGH_BULLET_SPEED}};

}  // namespace

BossMonster* BossMonster::create(BossType type, MonsterLevel level) {
    return engine::autoreleasedIfInitialised(
        new BossMonster(), [&](BossMonster* monster) { return monster->init(type, level); });
}

BossMonster::~BossMonster() { cleanup(); }

// The member says boss so that a dead boss leaves at once, taking its bullets along.
bool BossMonster::init(BossType type, MonsterLevel level) {
    // Must be set before initKind(), which loads the pictures and values chosen by this member.
    m_bossType = type;
    return initKind(MONSTER_TYPE_BOSS, level);
}

void BossMonster::initImages(MonsterLevel level) {
    const char* number = MonsterImages::numberName(m_bossType);
    auto image = [&](const char* piece) { return MonsterImages::bodyImage("boss", number, level, piece); };
    initBodyImages("boss", number, level, isBossOne());
    if (isBossOne())
        m_bodyAttackFrame = engine::Retained<engine::SpriteFrame>::retain(
            MonsterImages::createFrame(this, image("body_attack")));
    m_bodyDefenseFrame = engine::Retained<engine::SpriteFrame>::retain(
        MonsterImages::createFrame(this, image("body_defense")));
}

void BossMonster::initAttackEffectResource() {
    const char* number = MonsterImages::numberName(m_bossType);
    const std::string effect = MonsterImages::bodyImage("boss", number, m_level, "effect");
    for (int i = 0; i < BOSS_ATTACK_EFFECT_COUNT; ++i)
        m_attackEffects[i] = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, effect.c_str());
}

void BossMonster::setAttackEffectScaleRatio() {
    for (int i = 0; i < BOSS_ATTACK_EFFECT_COUNT; ++i) m_attackEffects[i]->setScale(getBulletScaleRatio());
}

void BossMonster::addAttackEffect() {
    // The negative order draws the bullets behind the body, so they come out from under it.
    for (int i = 0; i < BOSS_ATTACK_EFFECT_COUNT; ++i) addChild(m_attackEffects[i], -1);
}

void BossMonster::addMonster() {
    addChild(m_body);
    addAttackEffect();
    addHalves(false);
}

void BossMonster::initAttackEffect() {
    for (int i = 0; i < BOSS_ATTACK_EFFECT_COUNT; ++i) {
        m_attackEffects[i]->setVisible(false);
        m_attackEffects[i]->setFlipX(isRightStream(i));
    }
}

void BossMonster::initSpeed() {
    initRiseSpeed();
    m_bulletSpeed = BULLET_SPEEDS[m_bossType][m_level];
}

void BossMonster::initDefendAction() {
    BasicMonster::initDefendAction();
    m_defendTimerAction = engine::Retained<engine::NodeAction>::retain(
        engine::Sequence::create({engine::DelayTime::create(BOSS_DEFEND_SHOW_TIME),
                                  engine::CallFunc::create(this, &BossMonster::endDefend)}));
}

void BossMonster::defendActionNine() {
    BasicMonster::defendActionNine();
    // One action object is reused for every shield, so a run still in progress is stopped first
    // and the full second counts from the latest call.
    m_body->stopAction(m_defendTimerAction);
    m_body->runAction(m_defendTimerAction);
}

void BossMonster::initAttackEffectPosition() {
    const engine::Vec2 p = m_body->getPosition();
    for (int k = 0; k < 3; ++k) {
        const float step = static_cast<float>(k);
        if (isBossOne()) {
            // The muzzle is 50 above the body, so the bullets start 100, 220 and 340 below it and
            // come out one after another.
            m_attackEffects[k]->setPosition(p.x,
                                            p.y - BOSS_ONE_BULLET_OFFSET_Y - BOSS_ONE_BULLET_INTERVAL * step);
            continue;
        }
        // The two streams start crossed over. At k = 1 the left bullet waits at x + 85, y - 70;
        // moving 100 left and 100 up brings it to x - 15, y + 30, the left muzzle.
        const float x = BOSS_TWO_BULLET_OFFSET_X - BOSS_TWO_BULLET_INTERVAL * step;
        const float y = p.y + BOSS_TWO_BULLET_OFFSET_Y - BOSS_TWO_BULLET_INTERVAL * step;
        m_attackEffects[k]->setPosition(p.x - x, y);
        m_attackEffects[k]->setRotation(-BOSS_STREAM_ROTATION);
        m_attackEffects[k + 3]->setPosition(p.x + x, y);
        m_attackEffects[k + 3]->setRotation(BOSS_STREAM_ROTATION);
    }
}

int BossMonster::bulletIndex(int order) const {
    // Boss two alternates between its streams: orders 0 to 5 give slots 0, 3, 1, 4, 2, 5.
    return isBossOne() ? order : order / 2 + (order % 2 ? 3 : 0);
}

void BossMonster::updateFirstAppearance(float dt) {
    stepFirstAppearance(dt, false, isBossOne() ? nullptr : m_bodyDownFrame.get());
}

void BossMonster::showBobFrame(bool rising) {
    // Boss one has a single body picture, and leaving the frame alone also keeps its attack
    // picture up when the bob turns during a volley.
    if (!isBossOne()) AttackMonster::showBobFrame(rising);
}

void BossMonster::updateShootBullet(float dt) {
    for (int order = 0; order < getVolleyShotCount(); ++order) {
        checkBulletLaunch(order, dt);
    }
    // The added 1 makes boss one test its last bullet twice; with a one-bullet volley the index
    // would otherwise be -1. Boss two needs both bullets of the final pair out.
    const bool lastLaunched = getVolleyShot(getVolleyShotCount() - 1)->isVisible() &&
                              getVolleyShot(getVolleyShotCount() - 2 + (isBossOne() ? 1 : 0))->isVisible();
    if (!lastLaunched) return;
    m_launchDone = true;
    if (isBossOne()) showFrame(m_bodyFrame);
}

void BossMonster::checkBulletLaunch(int order, float dt) {
    engine::Sprite* bullet = getVolleyShot(order);
    const engine::Vec2 body = m_body->getPosition();
    const float offsetY = isBossOne() ? BOSS_ONE_BULLET_OFFSET_Y : BOSS_TWO_BULLET_OFFSET_Y;
    // The muzzle follows the body's current position. A hidden bullet climbs until it is level
    // with the muzzle, and the step that finds it there snaps it into place instead of moving it.
    if (bullet->isVisible() || bullet->getPositionY() < body.y + offsetY) {
        bullet->setPosition(bullet->getPosition() + getVolleyShotStep(order, dt));
        return;
    }
    const float offsetX = isBossOne() ? 0.f
                                      : (isRightStream(bulletIndex(order)) ? BOSS_TWO_BULLET_OFFSET_X
                                                                           : -BOSS_TWO_BULLET_OFFSET_X);
    bullet->setPosition(body.x + offsetX, body.y + offsetY);
    bullet->setVisible(true);
    playAttackSound();
}

engine::Vec2 BossMonster::getVolleyShotStep(int order, float dt) const {
    const float distance = m_bulletSpeed * Units::framesIn(dt);
    if (isBossOne()) return {0.f, distance};
    return {isRightStream(bulletIndex(order)) ? distance : -distance, distance};
}

bool BossMonster::isVolleyFree() const {
    const int last = getVolleyShotCount() - 1;
    return !getVolleyShot(last)->isVisible() && (isBossOne() || !getVolleyShot(last - 1)->isVisible());
}

void BossMonster::stopAttack() {
    // Boss one wears its attack picture only while shots wait to be launched, so the normal one is
    // put back just in that case.
    if (isBossOne() && !m_launchDone) showFrame(m_bodyFrame);
    AttackMonster::stopAttack();
}

// At each turn of the bob: a shield with 0.3, a volley with 0.4 when one can start.
void BossMonster::attackRandomly() {
    const float r = randomUnit();
    if (r > DEFEND_PROBABILITY) {
        if (!m_defending && !m_preparing) beginDefend();
    } else if (r > ATTACK_PROBABILITY) {
        if (isVolleyFree() && !m_defending && canStartAttack()) prepareAttack();
    }
}

void BossMonster::playAttackSound() { AudioUtil::playSound(ResourceName::Audio::MONSTER_BULLET); }

void BossMonster::attackActionNine() {
    if (!startAttack()) return;
    m_launchDone = false;
    initAttackEffectPosition();
    if (isBossOne()) showFrame(m_bodyAttackFrame);
}
