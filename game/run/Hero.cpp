/*
 * Runs the player's hero as a state machine stepped by update(). LAUNCH ends in FALL, a tap turns
 * FALL or a high enough BACK into DASH, a collision leads to ATTACK, and a finished strike goes
 * through BACK to FALL again. Touching the bottom border returns to LAUNCH, and losing the last
 * life leads to DEATH. The state methods work on m_position and then copy it to m_currentAction,
 * the one of the three clips that is showing. init() has to run before update(), because it builds
 * those clips, and releaseAction() drops them when the run ends.
 */
#include "run/Hero.h"

#include <algorithm>
#include <cmath>

#include "animation/Action.h"
#include "app/Screen.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"
#include "run/CollisionManager.h"
#include "run/HeroClips.h"
#include "run/HeroOwner.h"
#include "world/Random.h"
#include "world/RunSprite.h"

namespace images = ResourceName::Image::Game;
namespace audio = ResourceName::Audio;

namespace {

const engine::Vec2 ATTACK_START = {400.f, 350.f};
// The x here is ATTACK_START's 400 plus LAUNCH_OFFSET_X, so taking the offset off when the launch
// ends puts an unmoved hero at 400. Change the three together.
const engine::Vec2 LAUNCH_START = {440.f, 150.f};
const engine::Vec2 ROCKET_FIRE_POSITION = {75.f, -60.f};
const engine::Vec2 DEATH_REST = {400.f, Hero::BORDER_BOTTOM};
constexpr float ROCKET_DROP_Y = 380.f;
constexpr float ROCKET_DROP_OFFSET_X = 112.f;
// The launch pose stands this far right of the strokes.
constexpr float LAUNCH_OFFSET_X = 40.f;
constexpr float SPEED_LOST_OFFSET_X = 100.f;
// Where the strokes' pictures start and end, right of the hero's position.
constexpr float BODY_LEFT_OFFSET = 60.f;
constexpr float BODY_RIGHT_OFFSET = 207.f;
constexpr float SPEED_LOST_Y = 60.f;
constexpr float HURT_FLASH_TIME = 0.4f;
constexpr float DEATH_DELAY_TIME = 0.5f;
constexpr float MARKER_SHOW_TIME = 1.f;
constexpr float MARKER_FADE_TIME = 0.5f;

bool tutorialShowed() { return GameSave::getInstance()->isTutorialShowed(); }

// Levels outside 1 to 9 are pulled into that range before indexing: 0 gives the first picture and
// 12 the ninth.
const char* rocketPicture(int level) { return images::HERO_ROCKETS[std::clamp(level, 1, 9) - 1]; }

void fadeAfterShowing(engine::Node* node) {
    node->setOpacity(255);
    node->setVisible(true);
    // A second loss may come while the first is still fading. Without this stop, the old fade
    // would go on lowering the opacity just set to 255.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(MARKER_SHOW_TIME), engine::FadeOut::create(MARKER_FADE_TIME)}));
}

}  // namespace

Hero* Hero::getInstance() {
    // Lives as long as the process: run layers come and go around it.
    static Hero* const hero = [] {
        auto* created = new Hero();
        // The qualified call skips Hero's own init(), which would already build clips and read
        // saved data. That work waits for each run's init().
        created->engine::Node::init();
        return created;
    }();
    return hero;
}

Hero::~Hero() = default;

bool Hero::init(HeroOwner* owner) {
    const bool initialised = init();
    // The owner is set after init(), because init() may call releaseAction(), which clears
    // m_owner.
    m_owner = owner;
    return initialised;
}

bool Hero::init() {
    // A hero that was never released by its last run layer gives its clips back first.
    if (m_currentAction) releaseAction();
    // The order matters: initRocket() hangs the fire on the launch clip made by initHero(),
    // initData() takes its start position from that clip, and addChildItems() attaches what the
    // earlier steps created.
    initHero();
    initRocket();
    initData();
    addChildItems();
    return true;
}

void Hero::initHero() {
    const HeroClips clips = HeroClips::create();
    // adopt() takes over the reference that HeroClips hands to its caller, whereas the actions in
    // initData() are taken with retain().
    m_attackOne = engine::Retained<Action>::adopt(clips.attackOne);
    m_attackTwo = engine::Retained<Action>::adopt(clips.attackTwo);
    m_launchAction = engine::Retained<Action>::adopt(clips.launch);
    for (Action* stroke : {m_attackOne.get(), m_attackTwo.get()}) {
        stroke->setPosition(ATTACK_START);
        stroke->setVisible(false);
        // doAttack() waits for isFinish() before the hero bounces back, so a stroke must play once
        // and end.
        stroke->setRepeat(false);
        stroke->setScale(HERO_SCALE_RATIO);
    }
    m_launchAction->setPosition(LAUNCH_START);
    m_launchAction->setScale(HERO_SCALE_RATIO);
}

void Hero::initRocket() {
    m_rocketFire = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::ROCKET_FIRE_01);
    animateForever(
        this, m_rocketFire,
        {images::ROCKET_FIRE_01, images::ROCKET_FIRE_02, images::ROCKET_FIRE_03, images::ROCKET_FIRE_04,
         images::ROCKET_FIRE_05, images::ROCKET_FIRE_06, images::ROCKET_FIRE_07, images::ROCKET_FIRE_08},
        Units::ANIMATION_FRAME_TIME);
    m_rocketFire->setPosition(ROCKET_FIRE_POSITION);
    m_rocketFire->setVisible(false);
    // As a child of the launch clip the fire moves and hides with it, and the negative order draws
    // it behind the clip.
    m_launchAction->addChild(m_rocketFire, -1);
    m_rocket = getRocket();
    m_rocket->setPosition(Screen::DESIGN_WIDTH / 2, Screen::DESIGN_HEIGHT / 2 + 73.f);
    m_rocket->setVisible(false);
    m_rocket->setScale(1.f);
}

engine::Sprite* Hero::getRocket() {
    return ResourceManager::getInstance()->createSpriteOrPlaceholder(
        this, rocketPicture(GameSave::getInstance()->getHeroRocketSpriteLevel()));
}

void Hero::initData() {
    m_currentAction = m_launchAction;
    m_state = LAUNCH;
    m_position = m_launchAction->getPosition();
    HeroData* heroData = HeroData::getInstance();
    // The saved values are read before the attack speed and life count below are taken from them.
    heroData->readHeroData();
    m_moveSpeed = 0.f;
    m_dashSpeed = heroData->getAttackSpeed();
    m_fallSpeed = m_backStartY = m_backSpeed = 0.f;
    m_isHitRegistered = false;
    m_remainLives = heroData->getLifeCount();
    m_isLaunching = m_isRocketDropping = m_isRelaunching = false;
    m_rocketDropSpeed = m_rocketSpin = 0.f;
    m_isNextAttackTwo = true;
    m_launchShake = -LAUNCH_SHAKE_DISTANCE;
    m_deathFallSpeed = m_deathSpin = 0.f;
    m_isDeathShown = m_isDying = m_isHurting = false;
    m_tutorialLeft = m_tutorialRight = 0.f;
    // The zero-length tint turns the clip red at once, the second brings it back to white over 0.4
    // seconds, and the callback then clears m_isHurting. Until that callback runs, hurt() ignores
    // further hits.
    m_hurtFlash = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::TintTo::create(0.f, 255, 76, 76), engine::TintTo::create(HURT_FLASH_TIME, 255, 255, 255),
         engine::CallFunc::create(this, &Hero::endHurt)}));
    m_deathDelay = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::DelayTime::create(DEATH_DELAY_TIME), engine::CallFunc::create(this, &Hero::setShowDeath)}));
    createSpeedLostMarker();
}

void Hero::createSpeedLostMarker() {
    m_speedLostMarker =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::GAME_SPEED_ARROW);
    m_speedLostMarker->setFlipY(true);
    m_speedLostMarker->setVisible(false);
    m_speedLostNumber = ResourceManager::getInstance()->createDigitLabel(
        this, "0", ResourceName::Image::Shared::SHARED_NUMBER_YELLOW, '0');
}

void Hero::addChildItems() {
    addChild(m_attackOne);
    addChild(m_attackTwo);
    addChild(m_launchAction);
    addChild(m_rocket);
    addChild(m_speedLostMarker);
    if (m_speedLostNumber) {
        m_speedLostMarker->addChild(m_speedLostNumber);
        LayoutUtil::layoutParentLeft(m_speedLostNumber, 25, 0);
    }
}

// Ends the hero's part in a run. The raw sprite pointers are cleared once their nodes and
// resources are gone, so that later null checks hold, and the cleared m_currentAction tells the
// next init() that there is nothing left to release.
void Hero::releaseAction() {
    if (m_rocketFire) m_rocketFire->stopAllActions();
    m_hurtFlash.reset();
    m_deathDelay.reset();
    removeAllChildren(true);
    removeFromParent(true);
    releaseClips();
    // The hero outlives its run layers; what it made for this one goes with it.
    ResourceManager::getInstance()->releaseResources(this);
    m_rocketFire = m_rocket = m_speedLostMarker = nullptr;
    m_speedLostNumber = nullptr;
    m_owner = nullptr;
}

void Hero::releaseClips() {
    for (engine::Retained<Action>* clip : {&m_attackOne, &m_attackTwo, &m_launchAction}) clip->reset();
    m_currentAction = nullptr;
}

void Hero::forgetOwner(const HeroOwner* owner) {
    // A run layer may leave after another has already initialised the hero. Comparing first keeps
    // the old layer from clearing the new owner.
    if (m_owner == owner) m_owner = nullptr;
}

engine::Vec2 Hero::getCurrentPosition() const {
    return m_currentAction ? m_currentAction->getPosition() : m_position;
}

void Hero::placeCurrentAction() {
    if (m_currentAction) m_currentAction->setPosition(m_position);
}

void Hero::stepCurrentAction(float dt) {
    if (!m_currentAction->isFinish()) m_currentAction->update(dt);
}

void Hero::update(float dt) {
    // The empty rocket falls independently of the hero's state, so it is stepped before the early
    // returns, even during the pause before death.
    if (m_isRocketDropping) dropRocket(dt);
    if (m_isDying) return;
    if (m_state == LAUNCH) {
        doLaunch(dt);
        return;
    }
    if (m_state == DEATH) {
        showDeath(dt);
        return;
    }
    CollisionManager::checkWaterCollision();
    CollisionManager::checkAttackCollision();
    move(dt);
    // If a collision check above takes the last life through hurt(), m_state is already DEATH here
    // and the default case leaves the hero alone.
    switch (m_state) {
        case FALL:
            fall(dt);
            break;
        case BACK:
            back(dt);
            break;
        case DASH:
            dash(dt);
            break;
        case ATTACK:
            doAttack(dt);
            break;
        default:
            break;
    }
}

void Hero::launch() {
    m_isLaunching = true;
    if (m_rocketFire) m_rocketFire->setVisible(true);
    AudioUtil::playSound(audio::ROCKET_LAUNCH);
}

// A tap during FALL starts a dash with the first stroke. During BACK it counts only once the hero
// has risen more than 100 above the strike, and such taps alternate the strokes, beginning with
// the second. In other states it does nothing.
void Hero::attack() {
    if (m_state == FALL) {
        m_state = DASH;
        switchAction(m_attackOne);
    } else if (m_state == BACK && m_position.y - m_backStartY > MIN_BACK_DISTANCE) {
        m_state = DASH;
        switchAction(m_isNextAttackTwo ? m_attackTwo : m_attackOne);
        m_isNextAttackTwo = !m_isNextAttackTwo;
    }
}

void Hero::setMoveSpeed(float tiltX) { m_moveSpeed = HeroData::getInstance()->getMoveSpeed() * tiltX; }

void Hero::addLife(int lives) {
    // The total is capped at the hero's life count: with a maximum of 3, adding 2 to 2 gives 3.
    m_remainLives = std::min(m_remainLives + lives, HeroData::getInstance()->getLifeCount());
    if (m_remainLives >= 2) AudioUtil::stopDeathSound();
}

// The borders, narrowed where the frame shows less than they allow: the body stays wholly in sight.
std::pair<float, float> Hero::horizontalLimits() {
    const Screen* screen = Screen::getCurrentScreen();
    const float shown = screen ? screen->getScaledDesignedWidth() : Screen::DESIGN_WIDTH;
    // With these constants the left limit is -60. A shown width of 800 gives 593 on the right,
    // while 1200 would give 993 and is held to 900. move() clamps between the two, so the width
    // must be at least 147 to keep them in order.
    return {std::max(BORDER_LEFT, -BODY_LEFT_OFFSET), std::min(BORDER_RIGHT, shown - BODY_RIGHT_OFFSET)};
}

void Hero::move(float dt) {
    const float dx = Units::perFrame(m_moveSpeed, dt);
    const auto [left, right] = horizontalLimits();
    m_position.x = std::clamp(m_position.x + dx, left, right);
    // The second tutorial step ends once the tilt has asked for 200 units in each direction. The
    // distance is summed from dx before clamping, so pushing against a border counts too.
    if (tutorialShowed() || !m_owner || !m_owner->isDuringTutorialTwo()) return;
    (dx <= 0.f ? m_tutorialLeft : m_tutorialRight) += std::fabs(dx);
    if (m_tutorialLeft >= HERO_TUTORIAL_MOVE_DISTANCE && m_tutorialRight >= HERO_TUTORIAL_MOVE_DISTANCE) {
        m_owner->finishTutorialTwo();
    }
}

// Does nothing until launch() or relaunch() sets m_isLaunching. The first launch climbs slowly
// from 150 with a shake, a relaunch climbs faster from below the frame, and both end at 250, where
// the hero leaves the rocket and is placed at 350 to fall.
void Hero::doLaunch(float dt) {
    if (!m_isLaunching) return;
    move(dt);
    if (m_isRelaunching) {
        m_position.y += Units::perFrame(RELAUNCH_SPEED, dt);
    } else {
        updateLaunchShaking(dt);
        m_position.y += Units::perFrame(LAUNCH_SPEED, dt);
    }
    if (m_position.y >= LAUNCH_BORDER_TOP) {
        switchAction(m_attackOne);
        m_position.x -= LAUNCH_OFFSET_X;
        m_position.y = BORDER_TOP;
        m_isLaunching = false;
        setFall();
        // This comes after the x correction, because the dropped rocket is placed relative to the
        // stroke's position: at x 400 it appears at 512.
        resetRocket(m_position.x);
    }
    placeCurrentAction();
}

// The sign of m_launchShake gives the direction and its size the distance left. It starts at -3,
// so the hero goes about 3 left, then 6 right, then 6 left, swinging around the starting x.
void Hero::updateLaunchShaking(float dt) {
    const float step = Units::perFrame(LAUNCH_SHAKE_SPEED, dt);
    if (m_launchShake < 0.f) {
        m_position.x -= step;
        m_launchShake += step;
        if (m_launchShake >= 0.f) m_launchShake = 2 * LAUNCH_SHAKE_DISTANCE;
    } else {
        m_position.x += step;
        m_launchShake -= step;
        if (m_launchShake <= 0.f) m_launchShake = -2 * LAUNCH_SHAKE_DISTANCE;
    }
}

void Hero::setFall() {
    m_state = FALL;
    m_fallSpeed = 0.f;
}

void Hero::fall(float dt) {
    if (CollisionManager::checkCollision()) {
        prepareAttack();
        // A hit made while falling is already registered, so doAttack() skips the rush and just
        // plays the stroke out before the bounce.
        m_isHitRegistered = true;
        return;
    }
    // During the first-run tutorial the hero hangs in the air.
    if (tutorialShowed()) {
        m_fallSpeed += Units::perFrame(AIR_FRICTION_GRAVITY, dt);
        m_position.y -= Units::perFrame(m_fallSpeed, dt);
    }
    // The faster the fall, the more running speed it costs: a step of 1 takes off 0.02. In the
    // tutorial m_fallSpeed stays 0, so nothing is lost.
    GameData::getInstance()->decreaseSpeedByValue(Units::perFrame(m_fallSpeed, dt) /
                                                  AIR_FRICTION_SPEED_RATIO);
    if (m_position.y <= BORDER_BOTTOM) reachBottom();
    placeCurrentAction();
}

void Hero::reachBottom() {
    m_position.y = BORDER_BOTTOM;
    const float lost = GameData::getInstance()->decreaseSpeedByRatio();
    // The marker is placed before relaunch(), which shifts m_position.x to the launch pose.
    showDecreaseSpeed(static_cast<int>(lost), m_position.x + SPEED_LOST_OFFSET_X);
    relaunch();
}

void Hero::dash(float dt) {
    if (CollisionManager::checkPreCollision()) {
        prepareAttack();
        // checkPreCollision() starts the stroke before contact. With the hit still open,
        // doAttack() keeps rushing down until checkCollision() confirms it.
        m_isHitRegistered = false;
        return;
    }
    checkRushBottom(false, dt);
}

void Hero::checkRushBottom(bool, float dt) {
    m_position.y -= Units::perFrame(m_dashSpeed, dt);
    m_dashSpeed += Units::perFrame(AIR_FRICTION_GRAVITY, dt);
    if (m_position.y <= BORDER_BOTTOM) reachBottom();
    placeCurrentAction();
}

// An open hit keeps the hero rushing and the stroke playing until contact, then bounces back in
// the same step, and back() plays the rest of the stroke. A hit registered beforehand by fall()
// lets the stroke finish first.
void Hero::doAttack(float dt) {
    if (!m_isHitRegistered) {
        checkRushBottom(true, dt);
        // Rushed to the bottom border: the strike is over, the relaunch has begun.
        if (m_state != ATTACK) return;
        stepCurrentAction(dt);
        if (!CollisionManager::checkCollision()) return;
        m_isHitRegistered = true;
    } else if (!m_currentAction->isFinish()) {
        m_currentAction->update(dt);
        return;
    }
    // Without lives left the strike has already started the death.
    if (m_remainLives > 0 && m_state == ATTACK) setBack();
}

void Hero::setBack() {
    m_state = BACK;
    m_backStartY = m_position.y;
    const float rise = std::max(BORDER_TOP - m_position.y, 0.f);
    // This equals sqrt(2 * gravity * rise), the speed that just carries the hero to the top
    // border. From -210 the rise is 560, giving about 25.9. At or above the border the rise is 0,
    // which keeps the root valid.
    m_backSpeed = std::sqrt(2.f * rise / BACK_SPEED_GRAVITY) * BACK_SPEED_GRAVITY;
    m_dashSpeed = HeroData::getInstance()->getAttackSpeed();
    m_isHitRegistered = false;
}

void Hero::back(float dt) {
    stepCurrentAction(dt);
    m_position.y += Units::perFrame(m_backSpeed, dt);
    // The floor of 2 keeps the hero rising when step rounding would use up the speed just short of
    // the top border, so BACK can end.
    m_backSpeed = std::max(m_backSpeed - Units::perFrame(BACK_SPEED_GRAVITY, dt), HERO_BACK_SPEED_MIN);
    if (m_position.y >= BORDER_TOP) {
        m_position.y = BORDER_TOP;
        switchAction(m_attackOne);
        setFall();
    }
    placeCurrentAction();
}

void Hero::switchAction(Action* action) {
    Action::copyStatus(action, m_currentAction);
    // Hiding comes before showing because the new clip may be the current one, as when back() ends
    // on the first stroke. The other order would leave it invisible.
    m_currentAction->setVisible(false);
    m_currentAction = action;
    m_currentAction->setVisible(true);
    m_currentAction->updateToTime(0.f);
    m_currentAction->reset();
}

void Hero::restartOnCurrentAction(engine::NodeAction* action) {
    // The flash and the death delay are single objects used again and again, and may still be
    // running on a clip that has since been switched out. They are stopped there before starting
    // on the current clip.
    if (engine::Node* running = action->getTarget()) running->stopAction(action);
    m_currentAction->runAction(action);
}

void Hero::hurt() {
    // A hero without lives is already dying: nothing more can hurt it.
    if (!tutorialShowed() || m_isHurting || m_remainLives <= 0) return;
    --m_remainLives;
    GameData::getInstance()->resetContinueKillCount();
    AudioUtil::playSound(audio::HERO_HURT);
    if (m_remainLives > 0) {
        m_isHurting = true;
        restartOnCurrentAction(m_hurtFlash);
        if (m_remainLives == 1) AudioUtil::playDeathSound();
    } else {
        m_remainLives = 0;
        setDie();
    }
    if (m_owner) {
        m_owner->showBlood();
        m_owner->shakeBackground(HURT_BACKGROUND_SHAKE_TIME);
    }
}

void Hero::setDie() {
    m_state = DEATH;
    m_isDeathShown = false;
    // Holds update() back until m_deathDelay calls setShowDeath() half a second later. The
    // tumbling fall begins only then.
    m_isDying = true;
    m_currentAction->updateToTime(0.f);
    m_currentAction->reset();
    restartOnCurrentAction(m_deathDelay);
    m_deathFallSpeed = 0.f;
    m_deathSpin = randomUnit() < 0.5f ? HERO_DIE_ANGLE_SPEED : -HERO_DIE_ANGLE_SPEED;
    AudioUtil::stopDeathSound();
    AudioUtil::playSound(audio::GAME_OVER);
}

void Hero::setShowDeath() {
    m_state = DEATH;
    m_isDeathShown = true;
    m_isDying = false;
}

void Hero::showDeath(float dt) {
    if (!m_isDeathShown) return;
    m_position.y -= Units::perFrame(m_deathFallSpeed, dt);
    m_deathFallSpeed += Units::perFrame(HERO_DIE_GRAVITY, dt);
    m_currentAction->setRotation(m_currentAction->getRotation() + Units::perFrame(m_deathSpin, dt));
    placeCurrentAction();
    if (m_position.y < BORDER_BOTTOM) {
        AudioUtil::stopDeathSound();
        // The reset comes before the owner is told, so showSaveMe() finds the hero at rest. With
        // m_isDeathShown cleared, showDeath() stays idle until relaunch() or a new init().
        resetHero();
        if (m_owner) m_owner->showSaveMe();
    }
}

void Hero::resetHero() {
    m_isDeathShown = false;
    m_state = DEATH;
    m_position = DEATH_REST;
    placeCurrentAction();
    m_currentAction->setRotation(0.f);
}

void Hero::reborn() {
    resetHero();
    // Gives back half the lives, with halves rounded up: 3 becomes 2, 4 becomes 2, and 1 stays 1.
    m_remainLives = static_cast<int>(HeroData::getInstance()->getLifeCount() / 2.0 + 0.5);
}

void Hero::relaunch() {
    switchAction(m_launchAction);
    m_position.x += LAUNCH_OFFSET_X;
    m_position.y = RELAUNCH_START_Y;
    placeCurrentAction();
    m_rocket->setRotation(0.f);
    m_isLaunching = true;
    // This stays set until the next initData(), so only the first launch of a run is slow and
    // shaking.
    m_isRelaunching = true;
    m_state = LAUNCH;
    // A dash that ended at the border has built up speed, so the next one starts again from the
    // hero's base value.
    m_dashSpeed = HeroData::getInstance()->getAttackSpeed();
    AudioUtil::playSound(audio::ROCKET_LAUNCH);
    GameData::getInstance()->resetContinueDistance();
}

void Hero::resetRocket(float x) {
    m_rocket->setPosition(x + ROCKET_DROP_OFFSET_X, ROCKET_DROP_Y);
    m_rocket->setRotation(0.f);
    m_rocket->setVisible(true);
    m_isRocketDropping = true;
    m_rocketDropSpeed = 0.f;
    m_rocketSpin = randomUnit() * 10.f < 5.f ? ROCKET_DROP_ANGLE_SPEED : -ROCKET_DROP_ANGLE_SPEED;
}

void Hero::dropRocket(float dt) {
    const float y = m_rocket->getPositionY() - Units::perFrame(m_rocketDropSpeed, dt);
    m_rocket->setPositionY(y);
    m_rocketDropSpeed += Units::perFrame(ROCKET_DROP_GRAVITY, dt);
    if (y < BORDER_BOTTOM) {
        m_isRocketDropping = false;
        m_rocketDropSpeed = 0.f;
        m_rocket->setVisible(false);
    }
    m_rocket->setRotation(m_rocket->getRotation() + Units::perFrame(m_rocketSpin, dt));
}

void Hero::showDecreaseSpeed(int lost, float x) {
    m_speedLostMarker->setPosition(x, SPEED_LOST_Y);
    fadeAfterShowing(m_speedLostMarker);
    if (!m_speedLostNumber) return;
    m_speedLostNumber->setString(Utils::itoa(lost));
    // The new number may have a different width, so it is laid out again after the text changes.
    LayoutUtil::layoutParentLeft(m_speedLostNumber, 25, 0);
    fadeAfterShowing(m_speedLostNumber);
}
