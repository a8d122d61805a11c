/*
 * Builds the parts common to the monsters and runs them through birth, damage, death and removal.
 * initKind() loads the sprites and actions, then initData() attaches them and sets speed,
 * position, blood and bonus. Sword hits, bombs and forced deaths reduce m_blood and meet in
 * killWithBonus(), where die() swaps the body for two halves and five pieces and shows the speed
 * bonus. updateDeadParts() then lets the pieces fall and asks the factory to take the monster
 * away. The retained actions hold a plain pointer to the monster, so they must not run after it is
 * gone.
 */
#include "monsters/BasicMonster.h"

#include "app/Screen.h"
#include "app/Units.h"
#include "audio/AudioUtil.h"
#include "data/GameData.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "effects/ShaderEffectSprite.h"
#include "effects/ShaderManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "monsters/MonsterFactory.h"
#include "monsters/MonsterImages.h"
#include "monsters/MonsterRandom.h"
#include "monsters/MonsterSprite.h"
#include "monsters/PropDrop.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"
#include "resources/Utils.h"

namespace images = ResourceName::Image::Game;

namespace {

// Speed lost per frame by a falling piece; moveDeadPart() scales it by the frames elapsed.
constexpr float DEAD_PART_GRAVITY = 0.1f;
constexpr float DEAD_PART_SCALES[BasicMonster::DEAD_PART_COUNT] = {0.3f, 0.3f, 0.4f, 0.5f, 0.3f};
constexpr float PLUS_LABEL_SCALE = 0.8f;
constexpr float INDICATOR_SHOW_TIME = 1.f;
constexpr float INDICATOR_FADE_TIME = 0.5f;
// The bonuses shown in the run layer carry this tag; they sit above the monsters (z 0) and the props.
constexpr int SPEED_INDICATOR_TAG = 0xb0a5;
constexpr int SPEED_INDICATOR_Z = 1;
constexpr float STACKED_BONUS_GAP = 2.f;
// Stacked bonuses stay below the hearts at the top of the screen.
constexpr float STACKED_BONUS_CEILING = Screen::DESIGN_HEIGHT - 70.f;
const engine::Color3B HURT_RED{255, 76, 76};

// Read at each use, so a change of the hero's damage counts from the next hit on.
float attackDamage() { return HeroData::getInstance()->getAttackDamage(); }

// The returned action calls the monster through a raw pointer, so the monster has to stop it
// before it dies.
template <typename Operation>
engine::NodeAction* delayedStep(float delay, BasicMonster* monster, Operation operation) {
    return engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([monster, operation] { (monster->*operation)(); })});
}

// A second hit can come while the same action object still runs. Stopping it first keeps that one
// object from being run twice on the node.
void restart(engine::Node* node, engine::NodeAction* action) {
    node->stopAction(action);
    node->runAction(action);
}

// Makes a new action on each call, since the arrow and its labels fade at the same time and need
// one apiece. The bonus is gone after 1 + 0.5 = 1.5 s.
engine::FiniteTimeAction* delayedFadeOut() {
    return engine::Sequence::create(
        {engine::DelayTime::create(INDICATOR_SHOW_TIME), engine::FadeOut::create(INDICATOR_FADE_TIME)});
}

void fadeLater(engine::Node* node) {
    // The labels are null when a digit strip was missing.
    if (!node) return;
    node->setOpacity(255);
    node->runAction(delayedFadeOut());
}

// What the node and everything under it covers, in its parent's space.
engine::Rect coveredBox(const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    // A child's box is in this node's space, so the node's own transform carries it into the
    // parent's space before the two are joined. Hidden children count as well.
    for (const engine::Node* child : node->getChildren())
        box = box.unionWithRect(node->nodeToParentTransform().apply(coveredBox(child)));
    return box;
}

// Finds the first visible bonus that overlaps this one, or null. The indicator must already have a
// parent, because its siblings are what is searched.
const engine::Node* coveredBonus(const engine::Node* indicator) {
    const engine::Rect box = coveredBox(indicator);
    for (const engine::Node* other : indicator->getParent()->getChildren()) {
        if (other != indicator && other->getTag() == SPEED_INDICATOR_TAG && other->isVisible() &&
            coveredBox(other).intersectsRect(box))
            return other;
    }
    return nullptr;
}

// Moves the bonus past those it would cover, upwards (+1) or downwards (-1); false when it would leave
// the band between the bottom of the screen and the hearts. Ten shown monsters give ten rows at most.
bool stackPastShownBonuses(engine::Node* indicator, float direction) {
    // Each pass clears one overlap, and the move may create another with the next bonus, hence the
    // loop.
    for (int row = 0; row < MonsterFactory::MAX_MONSTER_SHOWN_COUNT; ++row) {
        const engine::Node* covered = coveredBonus(indicator);
        if (!covered) break;
        const engine::Rect mine = coveredBox(indicator);
        const engine::Rect theirs = coveredBox(covered);
        // Going up, the lower edge lands one gap above the other's upper edge: with theirs at 120
        // and mine at 110 the shift is 120 + 2 - 110 = 12. Going down mirrors this.
        const float shift = direction > 0.f ? theirs.getMaxY() + STACKED_BONUS_GAP - mine.getMinY()
                                            : theirs.getMinY() - STACKED_BONUS_GAP - mine.getMaxY();
        indicator->setPositionY(indicator->getPositionY() + shift);
    }
    const engine::Rect box = coveredBox(indicator);
    // The overlap is tested again because the loop may have used up its rows without finding a
    // free place.
    return !coveredBonus(indicator) && box.getMinY() >= 0.f && box.getMaxY() <= STACKED_BONUS_CEILING;
}

// Kills at once, by a bomb or a revive, would print their bonuses over each other: a new one goes
// above those it would cover, or below them when there is no room above.
void stackShownBonuses(engine::Node* indicator) {
    const float y = indicator->getPositionY();
    if (stackPastShownBonuses(indicator, 1.f)) return;
    // The downward try starts from the first height again. If it fails as well, the upper place is
    // taken even though it broke a limit.
    const float above = indicator->getPositionY();
    indicator->setPositionY(y);
    if (!stackPastShownBonuses(indicator, -1.f)) indicator->setPositionY(above);
}

}  // namespace

BasicMonster::~BasicMonster() {
    // Retained actions call back into this monster; none may outlive it on a node still alive.
    cleanup();
    // The sprites, labels and frames were requested with this monster as their owner, and this
    // gives them up together.
    ResourceManager::getInstance()->releaseResources(this);
}

engine::Sprite* BasicMonster::getMonster() const { return m_body; }

// The level's method comes first: it has to create the body and halves that the scaling, and the
// blood bar hung on the body, work on. The scale ratio must be set before it is applied.
void BasicMonster::initResource() {
    switch (m_level) {
        case MONSTER_LEVEL_MEDIUM:
            initResourceWithMediumLevel();
            break;
        case MONSTER_LEVEL_HIGH:
            initResourceWithHighLevel();
            break;
        default:
            initResourceWithLowLevel();
            break;
    }
    setScaleRatio();
    setSpriteScaleRatio();
    initDeadParts();
    initBlood();
    initAddSpeed();
    initExplodeAnimation();
    initDefendAction();
}

bool BasicMonster::initKind(int monsterType, MonsterLevel level) {
    // Type and level are stored first because initResource() chooses the images by level.
    m_monsterType = monsterType;
    m_level = level;
    initResource();
    initData();
    return true;
}

void BasicMonster::resetMonster() {
    initMonster();
    initPosition();
    initSpeed();
    setBloodValue();
}

// Speed comes before position because the side of birth depends on the sign of m_speedX. The nodes
// are attached before that, and blood and bonus values are filled in last.
void BasicMonster::initData() {
    addMonster();
    initMonster();
    initSpeed();
    initPosition();
    setBloodValue();
    setAddSpeedValue();
}

// A single-body kind gets one frame, from "body"; the others get an up and a down frame, and their
// sprite starts as "body_up". The halves are created but not attached: addHalves() does that.
void BasicMonster::initBodyImages(const char* category, const char* number, MonsterLevel level,
                                  bool singleBody) {
    auto image = [&](const char* piece) { return MonsterImages::bodyImage(category, number, level, piece); };
    const std::string body = image(singleBody ? "body" : "body_up");
    m_body = MonsterSprite::create(body.c_str());
    setSprite(m_body);
    m_leftHalf = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, image("left").c_str());
    m_rightHalf = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, image("right").c_str());
    if (singleBody) {
        m_bodyFrame = engine::Retained<engine::SpriteFrame>::retain(MonsterImages::createFrame(this, body));
    } else {
        m_bodyUpFrame = engine::Retained<engine::SpriteFrame>::retain(MonsterImages::createFrame(this, body));
        m_bodyDownFrame = engine::Retained<engine::SpriteFrame>::retain(
            MonsterImages::createFrame(this, image("body_down")));
    }
}

void BasicMonster::setSpriteScaleRatio() {
    m_body->setScale(m_scaleRatio);
    m_leftHalf->setScale(m_scaleRatio);
    m_rightHalf->setScale(m_scaleRatio);
}

// The pieces join the node during initResource(), ahead of the body and halves that addMonster()
// adds. They stay hidden until burstDeadParts().
void BasicMonster::initDeadParts() {
    const char* const names[DEAD_PART_COUNT] = {
        images::MONSTER_COMMON_DEAD_PART_01, images::MONSTER_COMMON_DEAD_PART_02,
        images::MONSTER_COMMON_DEAD_PART_03, images::MONSTER_COMMON_DEAD_PART_04,
        images::MONSTER_COMMON_DEAD_PART_05};
    for (int i = 0; i < DEAD_PART_COUNT; ++i) {
        m_deadParts[i] = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, names[i]);
        addChild(m_deadParts[i]);
        m_deadParts[i]->setVisible(false);
        m_deadParts[i]->setScale(DEAD_PART_SCALES[i]);
    }
}

void BasicMonster::initBlood() {
    m_bloodBar = ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::MONSTER_BLOOD);
    m_bloodBackground =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(this, images::MONSTER_BLOOD_BACKGROUND);
    m_bloodBackground->setScale(0.5f);
    // The bar hangs on its background and the background on the body, so both follow the body and
    // vanish when die() hides it.
    m_body->addChild(m_bloodBackground);
    m_bloodBackground->addChild(m_bloodBar);
    // Turns the body red at once, then fades the tint back to white, which is the untinted colour.
    m_hurtAction = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::CallFunc::createWithTarget([](engine::Node* node) { node->setColor(HURT_RED); }),
         engine::TintTo::create(HURT_SHOW_RED_TIME, 255, 255, 255)}));
}

void BasicMonster::initAddSpeed() {
    namespace shared = ResourceName::Image::Shared;
    ResourceManager* resources = ResourceManager::getInstance();
    // Retained because the arrow leaves this node at death and removes itself from the run layer
    // after fading, while the monster still points to it.
    m_speedArrow = engine::Retained<engine::Sprite>::retain(
        resources->createSpriteOrPlaceholder(this, images::GAME_SPEED_ARROW));
    m_addSpeedLabel = resources->createDigitLabel(this, "0", shared::SHARED_NUMBER_WHITE, '0');
    m_plusSign = resources->createSpriteOrPlaceholder(this, images::GAME_SPEED_PLUS_SIGN);
    // This strip starts at '.', which comes before the digits, because the extra bonus is written
    // as a decimal number.
    m_addSpeedPlusLabel = resources->createDigitLabel(this, "0", shared::SHARED_NUMBER_BLUE, '.');
    addChild(m_speedArrow, 1);
    // A missing digit strip leaves the numbers out, not the arrow.
    if (m_addSpeedLabel && m_addSpeedPlusLabel) {
        m_addSpeedPlusLabel->setScale(PLUS_LABEL_SCALE);
        m_speedArrow->addChild(m_addSpeedLabel);
        m_addSpeedLabel->addChild(m_plusSign);
        m_plusSign->addChild(m_addSpeedPlusLabel);
        LayoutUtil::layoutParentRight(m_addSpeedLabel, 25, 0);
        LayoutUtil::layoutParentRight(m_plusSign, 25, 0);
        LayoutUtil::layoutParentLeft(m_addSpeedPlusLabel, 25, 0);
    } else {
        // Both are cleared even if one was loaded, so finishAddSpeedValue() can test the first
        // label for the two.
        m_addSpeedLabel = nullptr;
        m_addSpeedPlusLabel = nullptr;
    }
    m_speedArrow->setVisible(false);
}

void BasicMonster::initExplodeAnimation() {
    const char* const names[] = {images::MONSTER_EXPLODE_01, images::MONSTER_EXPLODE_02,
                                 images::MONSTER_EXPLODE_03, images::MONSTER_EXPLODE_04,
                                 images::MONSTER_EXPLODE_05};
    engine::Animation* animation = engine::Animation::create({}, Units::ANIMATION_FRAME_TIME);
    for (const char* name : names) {
        // An image that yields no frame is left out, and the explosion is shorter by that frame.
        if (engine::SpriteFrame* frame = MonsterImages::createFrame(this, name)) animation->addFrame(frame);
    }
    m_explodeAction = engine::Retained<engine::NodeAction>::retain(engine::Sequence::create(
        {engine::CallFunc::create([this] {
             m_frameBeforeExplosion = engine::Retained<engine::SpriteFrame>::retain(m_body->displayFrame());
         }),
         engine::Animate::create(animation),
         engine::CallFunc::create(this, &BasicMonster::restoreFrameAfterExplosion),
         engine::CallFunc::create(this, &BasicMonster::bombDamage)}));
    m_exploding = false;
}

void BasicMonster::restoreFrameAfterExplosion() {
    showFrame(m_frameBeforeExplosion);
    m_frameBeforeExplosion.reset();
}

void BasicMonster::initDefendAction() {
    using Step = void (BasicMonster::*)();
    const Step steps[DEFEND_ACTION_COUNT] = {
        &BasicMonster::defendActionOne,   &BasicMonster::defendActionTwo,   &BasicMonster::defendActionThree,
        &BasicMonster::defendActionFour,  &BasicMonster::defendActionFive,  &BasicMonster::defendActionSix,
        &BasicMonster::defendActionSeven, &BasicMonster::defendActionEight, &BasicMonster::defendActionNine};
    // Action i waits and then calls step i, which starts action i + 1, until the ninth step ends
    // the chain.
    for (int i = 0; i < DEFEND_ACTION_COUNT; ++i)
        m_defendActions[i] =
            engine::Retained<engine::NodeAction>::retain(delayedStep(DEFEND_SHOW_WHITE_TIME, this, steps[i]));
}

// The two ranges mirror each other. If the screen were 320 wide and GAME_WIDTH 280, left would be
// 20: a monster born left starts between 20 and 280, the other between 40 and 300.
float BasicMonster::getRandomPositionX(bool bornLeft) {
    const float left = (Screen::DESIGN_WIDTH - GAME_WIDTH) / 2.f;
    const float r = randomUnit();
    return bornLeft ? left + r * (GAME_WIDTH - left)
                    : (Screen::DESIGN_WIDTH - GAME_WIDTH) + r * (GAME_WIDTH - left);
}

float BasicMonster::getRandomSpeedX() {
    // Draws from a range around zero, then pushes the result outwards by the minimum, so no
    // monster rises almost straight up. With limits 1 and 3, a draw of 0.25 gives -1 and then -2.
    const float s = (2.f * randomUnit() - 1.f) * (MAX_SPEED_X - MIN_SPEED_X);
    return s >= 0.f ? s + MIN_SPEED_X : s - MIN_SPEED_X;
}

float BasicMonster::getRandomSpeedY() { return MIN_SPEED_Y + (MAX_SPEED_Y - MIN_SPEED_Y) * randomUnit(); }

// These three give sizes without a chosen side; burstDeadParts() adds the sign.
float BasicMonster::getDeadPartSpeedX() {
    return MIN_DEAD_SPEED_X + (MAX_DEAD_SPEED_X - MIN_DEAD_SPEED_X) * randomUnit();
}

float BasicMonster::getDeadPartSpeedY() {
    return MIN_DEAD_SPEED_Y + (MAX_DEAD_SPEED_Y - MIN_DEAD_SPEED_Y) * randomUnit();
}

float BasicMonster::getDeadPartSpeedAngle() {
    return MIN_DEAD_SPEED_ANGLE + (MAX_DEAD_SPEED_ANGLE - MIN_DEAD_SPEED_ANGLE) * randomUnit();
}

void BasicMonster::finishBloodValue(float blood) {
    m_blood = blood;
    m_fullBlood = blood;
    m_bloodBar->setScaleX(1.f);
    LayoutUtil::layoutParentLeft(m_bloodBar, 0, 0);
    // The bar is shown just when one hit would not kill. With blood 6 and damage 6 it stays
    // hidden.
    m_bloodBackground->setVisible(m_blood > attackDamage());
}

void BasicMonster::finishAddSpeedValue(float addSpeed) {
    m_addSpeed = addSpeed;
    m_addSpeedPlus = GameSave::getInstance()->getAddSpeedPlusValue();
    // The values are stored before this exit, so a kill pays its bonus even without labels to show
    // it.
    if (!m_addSpeedLabel) return;
    // The label drops the fraction, while killWithBonus() adds the full value.
    m_addSpeedLabel->setString(Utils::itoa(static_cast<int>(m_addSpeed)));
    m_addSpeedPlusLabel->setString(Utils::ftoa(m_addSpeedPlus));
}

void BasicMonster::layoutBloodBar(float offsetY) {
    LayoutUtil::layoutParentTop(m_bloodBackground, 0, offsetY);
    LayoutUtil::layoutParentLeft(m_bloodBar, 0, 0);
}

void BasicMonster::rescaleBloodBar() {
    // Blood 12 of 24 gives a scale of 0.5. The bar is then aligned left again, so it shrinks
    // towards its left end. A full blood of zero gives an empty bar instead of a division by zero.
    m_bloodBar->setScaleX(m_fullBlood > 0.f ? m_blood / m_fullBlood : 0.f);
    LayoutUtil::layoutParentLeft(m_bloodBar, 0, 0);
}

// die() does not check whether the monster is already dead; the callers test m_alive first so that
// kill and bonus count once.
void BasicMonster::killWithBonus() {
    die();
    GameData::getInstance()->increaseSpeed(m_addSpeed + m_addSpeedPlus);
}

// A dead monster is past hurting: collisions skip it, and a second death would count twice.
void BasicMonster::hurtDamage() {
    if (!m_alive) return;
    m_blood -= attackDamage();
    if (m_blood <= 0.f) {
        // Keeps the bar's scale from going below zero.
        m_blood = 0.f;
        killWithBonus();
        AudioUtil::playSound(ResourceName::Audio::MONSTER_HIT_DEAD);
    } else {
        restart(m_body, m_hurtAction);
        AudioUtil::playSound(ResourceName::Audio::MONSTER_HIT_UNDEAD);
    }
    rescaleBloodBar();
}

// Takes the blood at once but leaves the death to bombDamage(), at the end of the animation. The
// result tells whether the blood ran out: 24 less 6 x 3 leaves 6, so false. A second bomb during
// the explosion does nothing and also returns false.
bool BasicMonster::explode(int multiplier) {
    if (m_exploding) return false;
    m_exploding = true;
    m_blood -= attackDamage() * static_cast<float>(multiplier);
    bool killed = false;
    if (m_blood <= 0.f) {
        m_blood = 0.f;
        killed = true;
    }
    restart(m_body, m_explodeAction);
    return killed;
}

// A sword may have killed the monster while the explosion ran; it dies once.
void BasicMonster::bombDamage() {
    if (m_blood <= 0.f) {
        m_blood = 0.f;
        if (m_alive) killWithBonus();
    } else {
        // A survivor flashes red now, after the explosion frames, and can be bombed again once
        // m_exploding is cleared.
        restart(m_body, m_hurtAction);
    }
    m_exploding = false;
    rescaleBloodBar();
}

// Kills whatever blood is left and pays the full bonus, like a kill by the hero.
void BasicMonster::commitSuicide() {
    if (!m_alive) return;
    m_blood = 0.f;
    killWithBonus();
    AudioUtil::playSound(ResourceName::Audio::MONSTER_HIT_DEAD);
    rescaleBloodBar();
}

void BasicMonster::die() {
    m_alive = false;
    m_body->setVisible(false);
    m_leftHalf->setVisible(true);
    m_rightHalf->setVisible(true);

    GameData* data = GameData::getInstance();
    data->increaseKillCount();
    data->increaseContinueKillCount();
    if (!data->isExtremeEscaped() && data->isDuringExtremeEscaping())
        data->increaseExtremeEscapeMonsterKilledCount();

    // The hidden body keeps its position, and the prop, the pieces and the bonus start from it.
    const engine::Vec2 position = m_body->getPosition();
    // A prop falls when the draw lies above the constant, so a larger constant makes props rarer.
    if (randomUnit() > PROP_SHOW_PROBABILITY) {
        if (PropDrop* drop = PropDrop::getInstance()) drop->dropPropAt(position);
    }
    burstDeadParts(position);
    showSpeedIndicator(position);
}

void BasicMonster::burstDeadParts(const engine::Vec2& position) {
    for (engine::Sprite* half : {m_leftHalf, m_rightHalf}) {
        half->setPosition(position);
        half->setRotation(0.f);
    }
    // The halves part: the left one flies and turns with negative signs, the right one with
    // positive signs.
    m_leftMotion.speedX = -getDeadPartSpeedX();
    m_leftMotion.speedY = getDeadPartSpeedY();
    m_leftMotion.speedAngle = -getDeadPartSpeedAngle();
    m_rightMotion.speedX = getDeadPartSpeedX();
    m_rightMotion.speedY = getDeadPartSpeedY();
    m_rightMotion.speedAngle = getDeadPartSpeedAngle();
    for (int i = 0; i < DEAD_PART_COUNT; ++i) {
        m_deadParts[i]->setVisible(true);
        m_deadParts[i]->setPosition(position);
        m_deadParts[i]->setRotation(0.f);
        DeadMotion& motion = m_deadPartMotions[i];
        // Sideways speed lies between -1 and 1, upward speed between 0.5 x 6 = 3 and 1.5 x 6 = 9.
        // The spin takes the sign of the sideways speed, so a piece turns the way it flies.
        motion.speedX = 2.f * randomUnit() - 1.f;
        motion.speedY = (randomUnit() + 0.5f) * 6.f;
        motion.speedAngle = getDeadPartSpeedAngle();
        if (motion.speedX < 0.f) motion.speedAngle = -motion.speedAngle;
    }
}

void BasicMonster::showSpeedIndicator(const engine::Vec2& position) {
    const engine::Size body = m_body->getBoundingBox().size;
    m_speedArrow->setPosition(position.x - body.width / 2.f, position.y + body.height * 2.f / 3.f);
    // Comes after the arrow is placed in this node, since the move converts that position, and
    // before the action is chosen, since that depends on the new parent.
    moveSpeedIndicatorToStage();
    m_speedArrow->setVisible(true);
    m_speedArrow->setOpacity(255);
    // On the run layer the arrow must also detach itself when faded, or old bonuses would pile up
    // there. On this node it stays attached and just fades.
    m_speedArrow->runAction(m_speedArrow->getParent() == this
                                ? delayedFadeOut()
                                : engine::Sequence::create({delayedFadeOut(), engine::RemoveSelf::create()}));
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_addSpeedLabel), static_cast<engine::Node*>(m_plusSign),
          static_cast<engine::Node*>(m_addSpeedPlusLabel)}) {
        fadeLater(node);
    }
}

// In the monster node the bonus would lie under the halves and pieces of every monster added later;
// in the run layer it is drawn above them all, and leaves it once faded. A monster on no layer keeps
// it.
void BasicMonster::moveSpeedIndicatorToStage() {
    engine::Node* stage = getParent();
    if (!stage) return;
    // Converted while the arrow is still under this node. The result is the same spot on screen,
    // expressed in the layer's space.
    const engine::Vec2 at = stage->convertToNodeSpace(convertToWorldSpace(m_speedArrow->getPosition()));
    m_speedArrow->removeFromParent(false);
    m_speedArrow->setPosition(at);
    stage->addChild(m_speedArrow, SPEED_INDICATOR_Z, SPEED_INDICATOR_TAG);
    // Stacking needs the arrow in the layer already, because it searches the siblings there.
    stackShownBonuses(m_speedArrow);
}

void BasicMonster::moveDeadPart(engine::Sprite* part, DeadMotion& motion, float dt) {
    const float frames = Units::framesIn(dt);
    // Moves with the old speed and then applies gravity: at speed 6 a piece rises 6 in one frame
    // and continues at 5.9.
    part->setPosition(part->getPositionX() + motion.speedX * frames,
                      part->getPositionY() + motion.speedY * frames);
    motion.speedY -= DEAD_PART_GRAVITY * frames;
    part->setRotation(part->getRotation() + motion.speedAngle * frames);
}

void BasicMonster::updateDeadParts(float dt) {
    moveDeadPart(m_leftHalf, m_leftMotion, dt);
    moveDeadPart(m_rightHalf, m_rightMotion, dt);
    for (int i = 0; i < DEAD_PART_COUNT; ++i) moveDeadPart(m_deadParts[i], m_deadPartMotions[i], dt);
    // The monster leaves when both halves and the five pieces are below BORN_HEIGHT; one piece
    // still above keeps the whole node.
    if (m_leftHalf->getPositionY() >= BORN_HEIGHT || m_rightHalf->getPositionY() >= BORN_HEIGHT) return;
    for (engine::Sprite* part : m_deadParts) {
        if (part->getPositionY() >= BORN_HEIGHT) return;
    }
    // Ordinary attackers wait for their shots to finish flying; the boss takes its bullets along.
    if (m_monsterType == MONSTER_TYPE_ATTACK && m_attacking) return;
    removeFromScreen();
}

void BasicMonster::removeFromScreen() { MonsterFactory::getInstance()->removeShownMonster(this); }

// There is no upper limit, because a monster above the screen falls back into it.
bool BasicMonster::isOutside(const engine::Vec2& position) {
    return position.y < BORN_HEIGHT || position.x < -BORDER_DISTANCE ||
           position.x > Screen::DESIGN_WIDTH + BORDER_DISTANCE;
}

// False means the monster was handed to the factory for removal and its body was not moved; a
// caller should not go on stepping it.
bool BasicMonster::moveByFlight(float dt) {
    const float frames = Units::framesIn(dt);
    engine::Vec2 position = m_body->getPosition();
    position.x += m_speedX * frames;
    position.y += m_speedY * frames;
    m_speedY -= m_gravity * frames;
    updateGravitySpeed(dt);
    if (isOutside(position)) {
        removeFromScreen();
        return false;
    }
    m_body->setPosition(position);
    return true;
}

// Gravity weakens while the monster rises slowly near the top and grows again once it falls faster
// than CRITICAL_SPEED_Y, so it lingers at the apex. Between those speeds it is unchanged, and it
// is held within its two limits.
void BasicMonster::updateGravitySpeed(float dt) {
    const float delta = Units::perFrame(GRAVITY_DELTA, dt);
    if (m_speedY > 0.f && m_speedY <= CRITICAL_SPEED_Y && m_gravity > GRAVITY_SPEED_MIN) {
        m_gravity -= delta;
        if (m_gravity <= GRAVITY_SPEED_MIN) m_gravity = GRAVITY_SPEED_MIN;
    } else if (m_speedY <= -CRITICAL_SPEED_Y && m_gravity < GRAVITY_SPEED_MAX) {
        m_gravity += delta;
        if (m_gravity >= GRAVITY_SPEED_MAX) m_gravity = GRAVITY_SPEED_MAX;
    }
}

void BasicMonster::showFrame(engine::SpriteFrame* frame) {
    // A missing frame leaves the current image in place.
    if (frame) m_body->setDisplayFrame(frame);
}

// The half added later is drawn on top, so rightFirst puts the left half in front.
void BasicMonster::addHalves(bool rightFirst) {
    addChild(rightFirst ? m_rightHalf : m_leftHalf);
    addChild(rightFirst ? m_leftHalf : m_rightHalf);
}

// Waits a full screen width to the left, out of sight, until burstDeadParts() places the halves.
void BasicMonster::parkHalves() {
    m_leftHalf->setPosition(-Screen::DESIGN_WIDTH, BORN_HEIGHT);
    m_rightHalf->setPosition(-Screen::DESIGN_WIDTH, BORN_HEIGHT);
}

void BasicMonster::initFlightSpeed() {
    m_speedX = getRandomSpeedX();
    m_speedY = getRandomSpeedY();
    m_gravity = GRAVITY_SPEED_MAX;
}

void BasicMonster::initBornPosition(float bloodOffsetY) {
    m_body->setPosition(getRandomPositionX(m_speedX >= 0.f), BORN_HEIGHT);
    parkHalves();
    layoutBloodBar(bloodOffsetY);
}

void BasicMonster::initMonster() {
    showFrame(risingFrame());
    // Clears a white flash that an earlier life may have left on the body.
    m_body->changeShader(ShaderManager::EFFECT_NULL);
    m_body->setVisible(true);
    m_leftHalf->setVisible(false);
    m_rightHalf->setVisible(false);
    m_alive = true;
    m_shown = false;
    m_defending = false;
    m_defendShown = false;
    m_attacking = false;
}

void BasicMonster::beginDefend() {
    // m_defending is set from the first flash on, m_defendShown not before the defence frame
    // appears, so the two tell the warning from the defence itself.
    m_defending = true;
    m_body->changeShader(ShaderManager::EFFECT_COLOR_WHITE);
    m_body->runAction(m_defendActions[0]);
}

// Steps one to eight alternate plain and white, each starting the next wait. With the first white
// from beginDefend() that makes nine waits before the defence frame.
void BasicMonster::blinkDefend(int step, bool white) {
    m_body->changeShader(white ? ShaderManager::EFFECT_COLOR_WHITE : ShaderManager::EFFECT_NULL);
    m_body->runAction(m_defendActions[step]);
}

void BasicMonster::defendActionOne() { blinkDefend(1, false); }
void BasicMonster::defendActionTwo() { blinkDefend(2, true); }
void BasicMonster::defendActionThree() { blinkDefend(3, false); }
void BasicMonster::defendActionFour() { blinkDefend(4, true); }
void BasicMonster::defendActionFive() { blinkDefend(5, false); }
void BasicMonster::defendActionSix() { blinkDefend(6, true); }
void BasicMonster::defendActionSeven() { blinkDefend(7, false); }
void BasicMonster::defendActionEight() { blinkDefend(8, true); }

// The chain ends here and starts no further action: the monster keeps its defence frame until
// endDefend() is called.
void BasicMonster::defendActionNine() {
    m_defendShown = true;
    m_body->changeShader(ShaderManager::EFFECT_NULL);
    showFrame(m_bodyDefenseFrame);
    AudioUtil::playSound(ResourceName::Audio::MONSTER_DEFEND);
}

void BasicMonster::endDefend() {
    m_defending = false;
    m_defendShown = false;
    showFrame(restingFrame());
}
