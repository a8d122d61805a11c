/*
 * Moves the sea of a run: two water bodies drift sideways while the y they share rises or sinks
 * with the gap between the demanded speed and the hero's. Each update shifts the water first and
 * then the bubbles and fish, which take their heights from it. moveY picks the vertical motion,
 * closeIn handles the approach below y 0, and m_speed carries the climbing speed from frame to
 * frame. The outcome goes to GameData as escape and finishing flags, and a full screen calls
 * showSaveMe on the stage.
 */
#include "run/SeaWater.h"

#include <algorithm>

#include "app/Screen.h"
#include "app/Units.h"
#include "data/GameData.h"
#include "data/RunStage.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "run/Fish.h"
#include "run/SeaWaterBubble.h"

namespace images = ResourceName::Image::Game;

namespace {

constexpr float BODY_HALF = 256.f;
constexpr float BOTTOM_BELOW = 512.f;
constexpr float TOP_ABOVE = 206.f;
// The bodies start at -0.5 and 0.5 widths and keep one width apart. One that reaches 1.5 jumps
// back 2 widths to -0.5, just left of the other at 0.5, so no gap opens on the screen.
constexpr float WATER_WRAP_X = 1.5f * Screen::DESIGN_WIDTH;
constexpr float WATER_WRAP = 2 * Screen::DESIGN_WIDTH;
constexpr float CREST_OFFSET = -20.f;
// Water y at which the sea has filled the screen (crest 742).
constexpr float FULL_Y = 486.f;
// Water y from which kills count towards an escape (crest 156).
constexpr float JUDGE_Y = -100.f;
// The falling sea rests once its water y is below this.
constexpr float REST_Y = SeaWater::SEAWATER_BORDER_DISTANCE - 768.f;

engine::Sprite* antialiased(engine::Node* owner, const char* name) {
    engine::Sprite* sprite = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, name);
    if (sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
    return sprite;
}

}  // namespace

SeaWater* SeaWater::create() {
    return engine::autoreleasedIfInitialised(new SeaWater(), [&](SeaWater* sea) { return sea->init(); });
}

SeaWater::~SeaWater() = default;

bool SeaWater::init() {
    if (!BasicItem::init()) return false;
    setContentSize({Screen::DESIGN_WIDTH, Screen::DESIGN_HEIGHT});
    // The water must exist before the bubbles: creating a bubble asks the sea for its bottom,
    // which reads the last entry of m_water.
    initWater();
    for (int i = 0; i < MAX_BUBBLE_COUNT; ++i) {
        SeaWaterBubble* bubble = SeaWaterBubble::create(this);
        m_bubbles.push_back(engine::Retained<SeaWaterBubble>::retain(bubble));
        addChild(bubble);
    }
    initFish();
    return true;
}

void SeaWater::initWater() {
    // The lower half and the crest hang on the body, so moving the body alone moves the whole
    // column.
    for (float x : {-Screen::DESIGN_WIDTH / 2, Screen::DESIGN_WIDTH / 2}) {
        engine::Sprite* body = antialiased(this, images::GAME_SEAWATER_BOTTOM_01);
        body->setPosition(x, START_Y);
        addChild(body);
        engine::Sprite* lower = antialiased(this, images::GAME_SEAWATER_BOTTOM_02);
        body->addChild(lower);
        LayoutUtil::layoutParentBottom(lower, 0, -BODY_HALF);
        engine::Sprite* crest = antialiased(this, images::GAME_SEAWATER_TOP_01);
        body->addChild(crest);
        LayoutUtil::layoutParentTop(crest, 0, CREST_OFFSET);
        engine::Sprite* crestLower = antialiased(this, images::GAME_SEAWATER_TOP_02);
        crest->addChild(crestLower);
        LayoutUtil::layoutParentBottom(crestLower, 0, -BODY_HALF);
        m_water.push_back(engine::Retained<engine::Sprite>::retain(body));
    }
    setSprite(m_water.back());
}

void SeaWater::initFish() {
    for (int i = 0; i < FISH_COUNT / 2; ++i) {
        Fish* left = Fish::create();
        left->setPosition(200.f * static_cast<float>(i) + 50.f, -Screen::DESIGN_HEIGHT);
        addChild(left, -1);
        Fish* right = Fish::create();
        right->getSprite()->setFlipX(true);
        right->reverseSpeedX(true);
        right->setPosition(Screen::DESIGN_WIDTH - 50.f - 200.f * static_cast<float>(i),
                           -Screen::DESIGN_HEIGHT);
        addChild(right, -1);
        m_fish[2 * i] = left;
        m_fish[2 * i + 1] = right;
    }
}

float SeaWater::getWaterY() const { return m_water.back()->getPositionY(); }
float SeaWater::getWaterHeight() const { return getWaterY() + BODY_HALF; }
float SeaWater::getCurrentBottomY() const { return getWaterY() - BOTTOM_BELOW; }
float SeaWater::getCurrentTopY() const { return getWaterY() + TOP_ABOVE; }

// Takes the y of the bodies, not the crest that getWaterHeight returns. Feeding that value back in
// would lift the sea by 256.
void SeaWater::setWaterHeight(float y) {
    for (engine::Sprite* body : m_water) body->setPositionY(y);
}

void SeaWater::update(float dt) {
    updateX(dt);
    updateY(dt);
    updateBubbles(dt);
    updateFish(dt);
}

// Keeps the drift, bubbles and fish alive but leaves out updateY, so the sea neither gains on the
// hero nor sinks.
void SeaWater::updatePause(float dt) {
    updateX(dt);
    updateBubbles(dt);
    updateFish(dt);
}

void SeaWater::updateX(float dt) {
    for (engine::Sprite* body : m_water) {
        float x = body->getPositionX() + Units::perFrame(SEAWATER_MOVE_SPEED_X, dt);
        if (x >= WATER_WRAP_X) x -= WATER_WRAP;
        body->setPositionX(x);
    }
}

void SeaWater::updateY(float dt) {
    if (GameData::getInstance()->isGameOver()) return;
    float y = getWaterY();
    if (moveY(dt, y)) setWaterHeight(y);
}

bool SeaWater::moveY(float dt, float& y) {
    GameData* data = GameData::getInstance();
    // Tested first because a fall can begin with the water above 0, where the next branch would
    // push it up again. The fall ends below y -618.
    if (m_isFallingDown) {
        y -= Units::perFrame(SEAWATER_SPEED_Y_FINAL, dt);
        if (y < REST_Y) m_isFallingDown = false;
        return true;
    }
    // From y 0 on the hero's speed no longer counts: the sea speeds up to 5 and climbs until it is
    // full.
    if (y >= 0.f) {
        if (y >= FULL_Y) {
            data->setGameFinishing(false);
            if (RunStage* stage = data->getGame()) stage->showSaveMe();
            return false;
        }
        y += Units::perFrame(m_speed, dt);
        if (m_speed < SEAWATER_SPEED_Y_FINAL) {
            m_speed =
                std::min(m_speed + Units::perFrame(SEAWATER_SPEED_Y_GRAVITY, dt), SEAWATER_SPEED_Y_FINAL);
        }
        if (!data->isGameFinishing()) data->setGameFinishing(true);
        return true;
    }
    // The cast drops the fraction, so a gap smaller than 1 either way holds the sea still. A
    // demand of 10 against 8.5 gives 1 and closes in; 10 against 9.5 gives 0.
    const int lead = static_cast<int>(data->getCurrentSeaWaterSpeed() - data->getSpeed());
    if (lead >= 1) {
        closeIn(dt, y);
    } else if (lead < 0 && y > START_Y) {
        data->resetExtremeEscape();
        y -= Units::perFrame(SEAWATER_MOVE_SPEED_Y, dt);
    }
    return true;
}

// The hero is too slow: the sea creeps into view, hesitates while the escape window is open, then climbs.
void SeaWater::closeIn(float dt, float& y) {
    GameData* data = GameData::getInstance();
    const float height = y + BODY_HALF;
    // The crest height picks one of three paces. From the start at -150 it climbs by 0.5 up to 0,
    // by 0.1 through the escape window up to 50, and above that by m_speed, which grows from 0.1
    // to at most 0.5.
    if (height > SEAWATER_SAFE_DISTANCE) {
        y += Units::perFrame(m_speed, dt);
        if (y >= JUDGE_Y && data->isDuringExtremeEscaping() && !data->isExtremeEscaped()) {
            data->setIsOkToJudgeExtremeEscape(true);
        }
        if (y >= 0.f) data->setGameFinishing(true);
        m_speed =
            std::min(m_speed + Units::perFrame(SEAWATER_SPEED_SLOW_Y_GRAVITY, dt), SEAWATER_MOVE_SPEED_Y);
    } else if (height < 0.f) {
        y += Units::perFrame(SEAWATER_MOVE_SPEED_Y, dt);
    } else {
        if (!data->isExtremeEscaped() && !data->isDuringExtremeEscaping())
            data->setDuringExtremeEscaping(true);
        y += Units::perFrame(SEAWATER_MOVE_SPEED_SLOW_Y, dt);
        // Leaving the window restarts the climb at 0.1; otherwise m_speed would still hold the
        // value of an earlier approach.
        if (y + BODY_HALF > SEAWATER_SAFE_DISTANCE) m_speed = SEAWATER_MOVE_SPEED_SLOW_Y;
    }
}

void SeaWater::updateBubbles(float dt) {
    for (SeaWaterBubble* bubble : m_bubbles) bubble->update(dt);
}

void SeaWater::updateFish(float dt) {
    for (Fish* fish : m_fish) {
        const float x = fish->getPositionX() + Units::perFrame(fish->getSpeedX(), dt);
        if (x < -FISH_BORDER_DISTANCE) {
            fish->reverseSpeedX(true);
            fish->getSprite()->setFlipX(true);
        } else if (x > Screen::DESIGN_WIDTH + FISH_BORDER_DISTANCE) {
            fish->reverseSpeedX(false);
            fish->getSprite()->setFlipX(false);
        }
        // The fish ride on the crest line, so the y given in initFish lasts only until the first
        // update.
        fish->setPosition(x, getWaterHeight());
    }
}
