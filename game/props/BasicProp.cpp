/*
 * Builds a bottle with its content and reward icon, moves it and takes it off the screen. init()
 * makes the sprites first, because scaling, adding, hiding and placing them all work on what
 * initResource() made. setBornWithPosition() then sets the place and the speeds, and each update()
 * slides the bottle sideways or, once that has stopped, lets it sink. A bottle beyond the border
 * leaves the shown list of PropFactory and then the stage.
 */
#include "props/BasicProp.h"

#include "app/Screen.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "engine/scene/Sprite.h"
#include "props/PropFactory.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "world/Random.h"
#include "world/SpawnStage.h"

namespace {

constexpr int CONTENT_BEHIND_GLASS = -1;
constexpr float TURN_LEFT_CHANCE = 0.5f;

}  // namespace

BasicProp::~BasicProp() {
    cleanup();
    // The sprites and frames were requested with this prop as their owner, so one call gives them
    // all back.
    ResourceManager::getInstance()->releaseResources(this);
}

bool BasicProp::init(PropLevel level) {
    if (!Node::init()) return false;
    m_level = level;
    // A kind's override creates its content and reward here, which is why addProp() can test for
    // them afterwards.
    initResource();
    setScaleRatio();
    addProp();
    initProp();
    initPosition();
    return true;
}

void BasicProp::initResource() {
    setSprite(ResourceManager::getInstance()->createSpriteOrPlaceholder(
        this, ResourceName::Image::Game::PROP_BOTTLE));
}

void BasicProp::createContent(const char* name) {
    m_content = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, name);
}

void BasicProp::setScaleRatio() { getSprite()->setScale(PROP_BOTTLE_SCALE); }

void BasicProp::addProp() {
    engine::Sprite* bottle = getSprite();
    addChild(bottle);
    if (m_content) bottle->addChild(m_content, CONTENT_BEHIND_GLASS);
    // The icon hangs on the prop, not on the bottle, so hiding the bottle in setShown() does not
    // hide it.
    if (m_reward.getIcon()) m_reward.addTo(this);
}

void BasicProp::initProp() { setShown(false); }

void BasicProp::initPosition() {
    getSprite()->setPosition(-Screen::DESIGN_WIDTH, -Screen::DESIGN_HEIGHT);
    if (m_reward.getIcon()) m_reward.hideOffScreen();
}

void BasicProp::layoutContent(const engine::Vec2& offset) {
    if (m_content) LayoutUtil::layoutParentCenter(m_content, offset.x, offset.y);
}

void BasicProp::resetProp() {
    initProp();
    initPosition();
}

void BasicProp::setShown(bool shown) {
    m_shown = shown;
    getSprite()->setVisible(shown);
}

void BasicProp::setBornWithPosition(const engine::Vec2& point) {
    getSprite()->setPosition(point);
    const float speed = MIN_SPEED_X + randomUnit() * (MAX_SPEED_X - MIN_SPEED_X);
    m_speedX = speed;
    // Always takes the sign of the speed, so that subtracting it brakes in either direction. From
    // 3.5 at 0.05 a frame the slide lasts about 70 frames and covers about 124 units.
    m_slowDownX = GRAVITY_SPEED_X;
    const bool nearLeft = point.x <= BORDER_DISTANCE;
    const bool nearRight = !nearLeft && point.x >= Screen::DESIGN_WIDTH - BORDER_DISTANCE;
    // Near a side edge the bottle heads inwards; elsewhere it turns left or right with equal
    // chance.
    if (nearRight || (!nearLeft && randomUnit() < TURN_LEFT_CHANCE)) {
        m_speedX = -m_speedX;
        m_slowDownX = -m_slowDownX;
    }
    m_rising = point.y <= BORDER_DISTANCE;
    // At the maximum of 2 the upward speed is still 2 - 70 * 0.02 = 0.6 when the slide ends, so
    // sink() lifts the bottle a little more before it falls.
    m_speedY = m_rising ? MIN_SPEED_Y + randomUnit() * (MAX_SPEED_Y - MIN_SPEED_Y) : 0.f;
    m_sliding = true;
}

void BasicProp::update(float dt) {
    // Speeds are per frame; scaling them by the elapsed frames keeps the motion close to the same
    // at any frame rate.
    const float frames = Units::framesIn(dt);
    engine::Vec2 position = getSprite()->getPosition();
    if (m_sliding) {
        slide(position, frames);
    } else {
        sink(position, frames);
    }
    if (!isOutside(position)) return;
    // removeShownProp() leaves the node on the stage, so the second call is needed to take it off.
    PropFactory::getInstance()->removeShownProp(this);
    removeFromScreen();
}

// A bottle born low rises while it slides, but never sinks before it has stopped sideways.
void BasicProp::slide(engine::Vec2& position, float frames) {
    position.x += m_speedX * frames;
    getSprite()->setPosition(position);
    const float before = m_speedX;
    m_speedX -= m_slowDownX * frames;
    // The product is zero or negative once the speed has reached zero or changed sign, whichever
    // way the bottle was going.
    if (m_speedX * before <= 0.f) m_sliding = false;
    if (!m_rising) return;
    position.y += m_speedY * frames;
    m_speedY -= GRAVITY_SPEED_Y * frames;
    if (m_speedY <= 0.f) m_speedY = 0.f;
    getSprite()->setPosition(position);
}

void BasicProp::sink(engine::Vec2& position, float frames) {
    position.y += m_speedY * frames;
    m_speedY -= GRAVITY_SPEED_Y * frames;
    getSprite()->setPosition(position);
}

bool BasicProp::isOutside(const engine::Vec2& position) {
    return position.x < -BORDER_DISTANCE || position.x > Screen::DESIGN_WIDTH + BORDER_DISTANCE ||
           position.y < -BORDER_DISTANCE || position.y > Screen::DESIGN_HEIGHT + BORDER_DISTANCE;
}

void BasicProp::showReward(const engine::Vec2& offset, const char* sound) {
    const engine::Vec2 bottle = getSprite()->getPosition();
    m_reward.show({bottle.x + offset.x, bottle.y + offset.y});
    AudioUtil::playSound(sound);
}

void BasicProp::removeFromScreen() {
    SpawnStage* stage = PropFactory::getInstance()->getStage();
    // Also makes a repeated call harmless, as the prop then has no parent on the stage.
    if (!stage || getParent() != stage->getStageNode()) return;
    // Callers include this prop's own step and its own sequences, which must be able to return.
    retain();
    autorelease();
    stage->getStageNode()->removeChild(this, true);
}
