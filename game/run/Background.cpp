/*
 * Builds and moves the backdrop of a run: a column of three pieces that scrolls down, and a start
 * scene of boxes, fins, fish and water. The scene hangs on the lower picture of the first piece,
 * so it scrolls away with it while its parts move in that picture's own coordinates. update
 * scrolls once the launch is finished and animates the scene in either case; updatePause only
 * animates. The start piece is dropped at the bottom, and the other two then take turns above each
 * other for the rest of the run.
 */
#include "run/Background.h"

#include <algorithm>
#include <cmath>

#include "app/GameStatus.h"
#include "app/Screen.h"
#include "app/Units.h"
#include "data/GameData.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "run/Fish.h"
#include "world/Random.h"

namespace images = ResourceName::Image::Game;

namespace {

constexpr engine::Color4B BACKDROP = {35, 63, 102, 255};
constexpr float PIECE_HALF = 256.f;
constexpr float PIECE_SPAN = 768.f;
// Two spans, because two pieces remain once the start piece is gone: one leaving at -512 goes to
// 1024, a span of 768 above the other at 256.
constexpr float PIECE_WRAP = 2 * PIECE_SPAN;
// A piece reaches 256 below its position and 512 above it, so at 256 - 768 = -512 its top is at
// the bottom of the frame.
constexpr float PIECE_GONE_Y = PIECE_HALF - PIECE_SPAN;
constexpr float WATER_WRAP_X = 1.5f * Screen::DESIGN_WIDTH;
constexpr float WATER_WRAP = 2 * Screen::DESIGN_WIDTH;
// Tested with >, so a higher value means fewer turns; the fish's chance is tested with <, where
// higher means more. Both are drawn once an update, whatever dt is.
constexpr float FIN_TURN_CHANCE = 0.995f;
constexpr float FISH_TURN_CHANCE = 0.002f;

struct Placed {
    const char* name;
    float x;
    float y;
};

// The owner is who the picture is counted for, the parent is where the sprite hangs; here they
// differ. A missing picture gives an empty sprite, so the result needs no null check.
engine::Sprite* addSprite(engine::Node* owner, engine::Node* parent, const Placed& placed) {
    engine::Sprite* sprite = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, placed.name);
    sprite->setPosition(placed.x, placed.y);
    parent->addChild(sprite);
    return sprite;
}

// Bounces a speed between +limit and -limit by flipping the pull each time it reaches a limit.
void bob(float dt, float& speed, float& acceleration, float limit) {
    speed -= Units::perFrame(acceleration, dt);
    // Setting the speed back to the limit makes the next step lead inwards, so the pull doesn't
    // flip again at once. With limit 0.4 and acceleration 0.02, a speed of -0.39 steps to -0.41,
    // is set to -0.4, and then rises to -0.38.
    if (std::fabs(speed) >= limit) {
        acceleration = -acceleration;
        speed = speed > 0.f ? limit : -limit;
    }
}

}  // namespace

Background* Background::create() {
    return engine::autoreleasedIfInitialised(new Background(),
                                             [&](Background* background) { return background->init(); });
}

Background::~Background() = default;

bool Background::init() {
    if (!BasicItem::init()) return false;
    setContentSize({Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT});
    addChild(engine::LayerColor::create(BACKDROP, Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT));
    initPieces();
    return true;
}

// Returns the lower picture, not the piece, since the start scene is hung on it.
engine::Sprite* Background::addPiece(const char* top, const char* bottom, float y) {
    engine::Sprite* piece = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, top);
    // With the anchor at the bottom left, y is the line where the upper picture ends and the lower
    // one begins.
    piece->setAnchorPoint({0.f, 0.f});
    piece->setPosition(0.f, y);
    addChild(piece);
    engine::Sprite* lower = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, bottom);
    piece->addChild(lower);
    // Needs the addChild above, as the layout reads the node's parent. The lower picture's bottom
    // edge lands 256 below the piece's.
    LayoutUtil::layoutParentBottom(lower, 0, -PIECE_HALF);
    m_pieces.push_back(engine::Retained<engine::Sprite>::retain(piece));
    return lower;
}

void Background::initPieces() {
    engine::Sprite* startBottom =
        addPiece(images::GAME_BACKGROUND_START_00_01, images::GAME_BACKGROUND_START_00_02, PIECE_HALF);
    // The tag marks the one piece that is dropped instead of moved back to the top; it is at the
    // front because it was added first.
    m_pieces.front()->setTag(START);
    addPiece(images::GAME_BACKGROUND_PREV_01, images::GAME_BACKGROUND_PREV_02, PIECE_HALF + PIECE_SPAN);
    addPiece(images::GAME_BACKGROUND_NEXT_01, images::GAME_BACKGROUND_NEXT_02, PIECE_HALF + 2 * PIECE_SPAN);
    initStartScene(startBottom);
}

void Background::initStartScene(engine::Sprite* startBottom) {
    const Placed boxes[BOX_COUNT] = {{images::GAME_BACKGROUND_START_01, 980, 50},
                                     {images::GAME_BACKGROUND_START_05, 75, 36},
                                     {images::GAME_BACKGROUND_START_06, 700, 20}};
    // Speed and acceleration carry the same sign, as bob subtracts the acceleration. The third box
    // has both reversed and sinks while the others rise.
    const float boxMotion[BOX_COUNT][2] = {{0.4f, 0.02f}, {0.4f, 0.02f}, {-0.4f, -0.02f}};
    for (int i = 0; i < BOX_COUNT; ++i) {
        m_boxes[i] = {addSprite(this, startBottom, boxes[i]), boxMotion[i][0], boxMotion[i][1]};
    }
    m_island = addSprite(this, startBottom, {images::GAME_BACKGROUND_START_02, 512, 256});
    engine::Sprite* firstFin = addSprite(this, startBottom, {images::GAME_BACKGROUND_START_03, 764, 60});
    // Flipped because it starts to the right; the second fin starts to the left unflipped.
    // updateFin turns picture and speed together, which keeps them matched.
    firstFin->setFlipX(true);
    firstFin->setScale(0.75f);
    m_fins[0] = {firstFin, 0.75f, 0.2f, 0.01f};
    m_fins[1] = {addSprite(this, startBottom, {images::GAME_BACKGROUND_START_03, 512, 30}), -1.f, -0.2f,
                 -0.01f};
    // Both strips are added twice, 1024 apart, so that the second copy follows the first across
    // the frame.
    for (const char* strip : {images::GAME_BACKGROUND_START_04, images::GAME_BACKGROUND_START_07}) {
        m_water.push_back(
            engine::Retained<engine::Sprite>::retain(addSprite(this, startBottom, {strip, 512, 39})));
        m_water.push_back(
            engine::Retained<engine::Sprite>::retain(addSprite(this, startBottom, {strip, -512, 39})));
    }
    // Only the positions are used here, hence the null names.
    const Placed fish[FISH_COUNT] = {{nullptr, 800, -10}, {nullptr, 500, -50}, {nullptr, 200, -75}};
    const float fishScale[FISH_COUNT] = {0.5f, 0.75f, 1.f};
    for (int i = 0; i < FISH_COUNT; ++i) {
        m_fish[i] = Fish::create();
        m_fish[i]->setScale(fishScale[i]);
        m_fish[i]->setPosition(fish[i].x, fish[i].y);
        startBottom->addChild(m_fish[i]);
    }
}

void Background::update(float dt) {
    if (GameStatus::p_isLaunchFinished) updateBackground(dt);
    updateDecoration(dt);
}

void Background::updatePause(float dt) { updateDecoration(dt); }

void Background::updateDecoration(float dt) {
    updateWater(dt);
    for (Box& box : m_boxes) updateBox(dt, box);
    for (Fin& fin : m_fins) updateFin(dt, fin);
    for (Fish* fish : m_fish) updateFish(dt, fish);
}

void Background::reverseDirection(engine::Sprite* sprite) { sprite->setFlipX(!sprite->isFlipX()); }

void Background::updateBackground(float dt) {
    GameData* data = GameData::getInstance();
    // Last to first, so the start piece can leave the list during the walk.
    for (std::size_t i = m_pieces.size(); i-- > 0;) {
        engine::Sprite* piece = m_pieces[i];
        // Limits the scrolling alone; the speed in GameData keeps its value.
        const float speed = std::min(data->getSpeed(), MOVE_MAX_SPEED_Y);
        const float y = piece->getPositionY() - Units::perFrame(speed, dt) / MOVE_SPEED_Y_RATIO;
        data->updateDistance(dt);
        if (y > PIECE_GONE_Y) {
            piece->setPositionY(y);
        } else if (piece->getTag() == START) {
            // Only the list lets go of the piece. It stays a child of this node, so the scene
            // hanging on it can still be updated below the frame.
            m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Adding to y, rather than setting a fixed height, keeps the overshoot: -515 becomes
            // 1021, and no gap opens between the pieces.
            piece->setPositionY(y + PIECE_WRAP);
        }
    }
}

void Background::updateWater(float dt) {
    for (engine::Sprite* strip : m_water) {
        float x = strip->getPositionX() + Units::perFrame(WATER_MOVE_SPEED_X, dt);
        // Going back two design widths from 1.5 puts the strip at -0.5, plus whatever it had
        // overshot.
        if (x >= WATER_WRAP_X) x -= WATER_WRAP;
        strip->setPositionX(x);
    }
}

void Background::updateBox(float dt, Box& box) {
    box.sprite->setPositionY(box.sprite->getPositionY() + Units::perFrame(box.speed, dt));
    bob(dt, box.speed, box.acceleration, BOX_MOVE_CRITICAL_SPEED);
}

void Background::updateFin(float dt, Fin& fin) {
    const float x = fin.sprite->getPositionX() + Units::perFrame(fin.speedX, dt);
    fin.sprite->setPositionX(x);
    // The random draw comes first in the condition, so one is taken at each update, past a border
    // or not.
    if (randomUnit() > FIN_TURN_CHANCE || x < -FIN_BORDER_DISTANCE ||
        x > Screen::DESIGN_WIDTH + FIN_BORDER_DISTANCE) {
        reverseDirection(fin.sprite);
        fin.speedX = -fin.speedX;
    }
    fin.sprite->setPositionY(fin.sprite->getPositionY() + Units::perFrame(fin.speedY, dt));
    bob(dt, fin.speedY, fin.acceleration, FIN_MOVE_CRITICAL_SPEED_Y);
}

void Background::updateFish(float dt, Fish* fish) {
    fish->update(dt);
    const float x = fish->getPositionX() + Units::perFrame(fish->getSpeedX(), dt);
    engine::Sprite* body = fish->getSprite();
    // A jumping fish keeps its direction even past a border; the turn waits for the first update
    // after the jump.
    if (!fish->isJumping()) {
        if (x < Fish::FISH_BORDER_DISTANCE) {
            fish->reverseSpeedX(true);
            // Set outright rather than toggled: a fish may spend several updates in the margin,
            // and toggling would turn its picture back and forth.
            body->setFlipX(true);
        } else if (x > Screen::DESIGN_WIDTH - Fish::FISH_BORDER_DISTANCE) {
            fish->reverseSpeedX(false);
            body->setFlipX(false);
        } else if (randomUnit() < FISH_TURN_CHANCE) {
            fish->reverseSpeedX();
            reverseDirection(body);
        }
    }
    // This is the place reached at the old speed; a turn made above shows from the next update.
    fish->setPositionX(x);
}
