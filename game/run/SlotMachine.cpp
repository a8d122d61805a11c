/*
 * Runs the launch gauge and turns the arrow's height into a launch level. update moves the arrow
 * inside the box, and displayResult reads it through checkResult, which resets the run data,
 * stores the level and picks the matching picture. After that the box, arrow and picture fade out.
 */
#include "run/SlotMachine.h"

#include "app/Units.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

namespace images = ResourceName::Image::Game;

namespace {

constexpr float LEVEL_PICTURE_GAP = 20.f;
constexpr float LEVEL_PICTURE_Y = 225.f;
constexpr float FADE_DELAY = 1.f;
constexpr float FADE_TIME = 1.f;
constexpr LaunchLevel PERFECT_LEVEL = 5;

void fadeAway(engine::Node* node) {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(FADE_DELAY), engine::FadeOut::create(FADE_TIME)}));
}

}  // namespace

SlotMachine* SlotMachine::create() {
    return engine::autoreleasedIfInitialised(new SlotMachine(),
                                             [&](SlotMachine* slot) { return slot->init(); });
}

SlotMachine::~SlotMachine() = default;

bool SlotMachine::init() {
    if (!BasicItem::init()) return false;
    engine::Sprite* box =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::GAME_SLOT_BOX);
    box->setPosition(SLOT_X, SLOT_Y);
    setSprite(box);
    addChild(box);
    const float boxWidth = box->getContentSize().width;
    m_arrow = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::GAME_SLOT_ARROW);
    // The arrow is a child of the box, so its y, the height limits and the level bounds are all in
    // the box's coordinates.
    m_arrow->setPosition(boxWidth / 2, MIN_HEIGHT);
    box->addChild(m_arrow);
    m_levelPicture =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::GAME_SLOT_LEVEL_ONE);
    // Anchored at its left edge, the picture keeps its 20 gap to the box whatever the width of the
    // level's image.
    m_levelPicture->setAnchorPoint({0.f, 0.5f});
    m_levelPicture->setPosition(boxWidth + LEVEL_PICTURE_GAP, LEVEL_PICTURE_Y);
    m_levelPicture->setVisible(false);
    box->addChild(m_levelPicture);
    const char* const names[LEVEL_COUNT] = {images::GAME_SLOT_LEVEL_ONE,   images::GAME_SLOT_LEVEL_TWO,
                                            images::GAME_SLOT_LEVEL_THREE, images::GAME_SLOT_LEVEL_FOUR,
                                            images::GAME_SLOT_LEVEL_FIVE,  images::GAME_SLOT_LEVEL_SIX};
    for (int i = 0; i < LEVEL_COUNT; ++i)
        m_levelFrames[i] = engine::Retained<engine::SpriteFrame>::retain(
            ResourceManager::getInstance()->createFrame(this, names[i]));
    return true;
}

void SlotMachine::update(float dt) {
    float y = m_arrow->getPositionY();
    const float step = Units::perFrame(ACCELERATION, dt);
    // The arrow gains speed on the way up and loses it on the way down, so it is fastest near the
    // top, where the perfect level has only the band from 279 to 285.
    if (m_direction == RISING) {
        y += Units::perFrame(m_speed, dt);
        m_speed += step;
        if (y >= MAX_HEIGHT) {
            y = MAX_HEIGHT;
            m_speed -= ACCELERATION;
            m_direction = FALLING;
        }
    } else {
        y -= Units::perFrame(m_speed, dt);
        m_speed -= step;
        // Slowed to a stop before the bottom, it snaps back there.
        if (y <= MIN_HEIGHT || m_speed <= 0.f) {
            y = MIN_HEIGHT;
            m_speed = 0.f;
            m_direction = RISING;
        }
    }
    m_arrow->setPositionY(y);
}

LaunchLevel SlotMachine::levelAt(float height) {
    const float bounds[] = {HEIGHT_LEVEL_ONE, HEIGHT_LEVEL_TWO, HEIGHT_LEVEL_THREE, HEIGHT_LEVEL_FOUR,
                            HEIGHT_LEVEL_FIVE};
    // Counts the bounds reached, which must stay in ascending order. A height of 200 passes 120
    // and 187 but not 228, giving level 2. The first test stops the loop before it reads past the
    // five bounds.
    LaunchLevel level = 0;
    while (level < PERFECT_LEVEL && height >= bounds[level]) ++level;
    return level;
}

LaunchLevel SlotMachine::checkResult() {
    const LaunchLevel level = levelAt(m_arrow->getPositionY());
    GameData* data = GameData::getInstance();
    // The reset comes before setLaunchSpeed, so the new speed is set on fresh run data.
    data->resetData();
    if (level == PERFECT_LEVEL) GameSave::getInstance()->increasePerfectLaunchCount();
    data->setLaunchSpeed(level);
    if (m_levelFrames[level]) m_levelPicture->setDisplayFrame(m_levelFrames[level]);
    return level;
}

void SlotMachine::displayResult() {
    // This already does the whole evaluation; calling checkResult as well would count a perfect
    // launch twice.
    checkResult();
    m_levelPicture->setVisible(true);
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_levelPicture), static_cast<engine::Node*>(getSprite()),
          static_cast<engine::Node*>(m_arrow)}) {
        fadeAway(node);
    }
}
