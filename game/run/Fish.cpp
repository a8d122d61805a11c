/*
 * Builds a fish from a two-frame body and a set of splash drops, and runs its jump cycle. At rest,
 * update() draws a random number per call until one starts a jump. From then on jump() moves the
 * body, shows the drops once it falls below zero, and returns everything to rest past the dive
 * depth.
 */
#include "run/Fish.h"

#include "app/Units.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "world/Random.h"
#include "world/RunSprite.h"

namespace images = ResourceName::Image::Game;

namespace {

constexpr float FISH_SCALE = 0.8f;
constexpr float FISH_FRAME_TIME = 0.15f;
// A threshold, not a probability: with draws spread evenly from 0 to 1, about one call in 200
// starts a jump, whatever dt is.
constexpr float JUMP_CHANCE = 0.995f;
constexpr float DIVE_DEPTH = -100.f;
constexpr float DROP_Y = 115.f;

struct DropLook {
    float scale;
    float rotation;
    bool mirrored;
    float x;
};
// The first two rows lie left of the body and the last two right of it. moveDrops() relies on that
// order when it picks a direction by index.
constexpr DropLook DROPS[Fish::FISH_SPLASH_COUNT] = {{0.8f, -45.f, false, -35.f},
                                                     {0.6f, 0.f, false, -10.f},
                                                     {0.5f, 0.f, true, 10.f},
                                                     {0.8f, 45.f, true, 35.f}};

}  // namespace

Fish* Fish::create() {
    return engine::autoreleasedIfInitialised(new Fish(), [&](Fish* fish) { return fish->init(); });
}

bool Fish::init() {
    if (!BasicItem::init()) return false;
    engine::Sprite* body = ResourceManager::getInstance()->createSpriteOrPlaceholder(
        this, images::GAME_BACKGROUND_START_FISH_01);
    body->setScale(FISH_SCALE);
    animateForever(this, body, {images::GAME_BACKGROUND_START_FISH_01, images::GAME_BACKGROUND_START_FISH_02},
                   FISH_FRAME_TIME);
    setSprite(body);
    addChild(body);
    for (int i = 0; i < FISH_SPLASH_COUNT; ++i) {
        m_drops[i] = ResourceManager::getInstance()->createSpriteOrPlaceholder(
            this, images::GAME_BACKGROUND_START_FISH_03);
        m_drops[i]->setScale(DROPS[i].scale);
        m_drops[i]->setRotation(DROPS[i].rotation);
        m_drops[i]->setFlipX(DROPS[i].mirrored);
        addChild(m_drops[i]);
    }
    // Has to come after the loop, since it writes through every drop pointer.
    resetSplash();
    return true;
}

void Fish::update(float dt) {
    if (!m_isJumping) {
        if (randomUnit() > JUMP_CHANCE) startJump();
        return;
    }
    jump(dt);
}

void Fish::startJump() {
    m_isJumping = true;
    m_speedY = FISH_MOVE_SPEED_Y;
    // The previous jump leaves the body turned, because each call of jump() adds to its rotation.
    getSprite()->setRotation(0.f);
    m_angleSpeed = getSprite()->isFlipX() ? FISH_ANGLE_SPEED : -FISH_ANGLE_SPEED;
}

void Fish::jump(float dt) {
    engine::Sprite* body = getSprite();
    // Height uses the speed from before gravity is taken off. If perFrame passed values through
    // unchanged, a jump would climb 7, then 6.85, and peak near 167 after 47 calls.
    float y = body->getPositionY() + Units::perFrame(m_speedY, dt);
    m_speedY -= Units::perFrame(FISH_SPEED_GRAVITY, dt);
    // The pending flag lets the splash start once per jump, on the first call that finds the body
    // below zero.
    if (y < 0.f && m_isSplashPending) {
        m_isSplashPending = false;
        for (engine::Sprite* drop : m_drops) drop->setVisible(true);
    }
    if (!m_isSplashPending) moveDrops(dt);
    if (y < DIVE_DEPTH) {
        m_isJumping = false;
        m_isSplashPending = true;
        // The write below the block then puts the body back at its resting height.
        y = 0.f;
        resetSplash();
    }
    body->setPositionY(y);
    // Per call, as the authored jump was tuned.
    body->setRotation(body->getRotation() + m_angleSpeed);
}

void Fish::moveDrops(float dt) {
    for (int i = 0; i < FISH_SPLASH_COUNT; ++i) {
        const float outwards = i >= 2 ? SPLASH_MOVE_SPEED_X : -SPLASH_MOVE_SPEED_X;
        engine::Sprite* drop = m_drops[i];
        drop->setPosition(
            drop->getPositionX() - Units::perFrame(m_speedX, dt) + Units::perFrame(outwards, dt),
            drop->getPositionY() + Units::perFrame(SPLASH_MOVE_SPEED_Y, dt));
    }
}

void Fish::resetSplash() {
    for (int i = 0; i < FISH_SPLASH_COUNT; ++i) {
        m_drops[i]->setVisible(false);
        m_drops[i]->setPosition(DROPS[i].x, DROP_Y);
    }
}
