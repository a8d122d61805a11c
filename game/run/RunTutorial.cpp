/*
 * Plays a three-stage tutorial on one phone sprite that carries the finger, the tap mark, the
 * arrow, the texts and a second, tilting phone as children. The stages are chained by callbacks at
 * the end of action sequences: a reset step places and fades in the parts, a show step starts the
 * motion, a hide step fades the parts out and calls the next reset. Stage one runs until
 * hideTutorialOne is called, while stages two and three also end on a timer. Those timers run on
 * the still phone, so stopping its actions cancels them. The last step marks the tutorial finished
 * in the save.
 */
#include "run/RunTutorial.h"

#include <algorithm>

#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

namespace images = ResourceName::Image::Game;

namespace {

const engine::Vec2 FINGER_STROKE = {-40.f, -20.f};
// The first tilt goes to -15, then the loop adds 30 and takes it away again, so the phone swings
// evenly between -15 and 15 degrees.
constexpr float TILT_START_ANGLE = -15.f;
constexpr float TILT_START_TIME = 0.6f;
constexpr float TILT_ANGLE = 30.f;
const engine::Vec2 TEXT_ONE_OFFSET = {10.f, 8.f};

void fadeInShown(engine::Node* node) {
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(RunTutorial::TUTORIAL_FADE_TIME));
}

void fadeOut(engine::Node* node) {
    node->runAction(engine::FadeOut::create(RunTutorial::TUTORIAL_FADE_TIME));
}

// Stopping comes first: a repeating stroke would never end by itself, and stopping afterwards
// would kill the fade too.
void stopAndFadeOut(engine::Node* node) {
    node->stopAllActions();
    fadeOut(node);
}

}  // namespace

RunTutorial::RunTutorial(engine::Node* owner) {
    m_tutorialPhone =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_TUTORIAL_PHONE);
    m_tutorialTiltingPhone =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_TUTORIAL_PHONE);
    m_tutorialFinger =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_TUTORIAL_FINGER);
    m_tutorialTap =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_TUTORIAL_TAP);
    m_tutorialArrow =
        ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, images::GAME_TUTORIAL_ARROW);
    const char* const texts[] = {images::GAME_TUTORIAL_TEXT_ONE, images::GAME_TUTORIAL_TEXT_TWO,
                                 images::GAME_TUTORIAL_TEXT_THREE};
    for (int i = 0; i < 3; ++i)
        m_tutorialTexts[i] = ResourceManager::getInstance()->createSpriteOrPlaceholder(owner, texts[i]);
    m_tutorialPhone->setVisible(false);
    // As children of the phone these parts move with it and show only while it is visible, so
    // their positions are in the phone's own space.
    for (engine::Sprite* part : {m_tutorialTiltingPhone, m_tutorialTap, m_tutorialFinger, m_tutorialArrow,
                                 m_tutorialTexts[0], m_tutorialTexts[1], m_tutorialTexts[2]}) {
        part->setVisible(false);
        m_tutorialPhone->addChild(part);
    }
}

// The repeating strokes and tilts call back into this part, which goes with the run layer.
RunTutorial::~RunTutorial() {
    for (engine::Sprite* animated : {m_tutorialFinger, m_tutorialTiltingPhone}) animated->stopAllActions();
}

// The phone goes with the hero, whose world is the design area on the frame's bottom-left corner: a
// taller or wider frame shows more sky above it or more sea beside it.
void RunTutorial::placePhone(float offsetX, float offsetY) {
    // The area is taken from the phone's parent, so the phone has to be added to the run before it
    // is placed.
    const engine::Rect world = LayoutUtil::designArea(m_tutorialPhone->getParent(), 0.f, 0.f);
    LayoutUtil::layoutInRect(m_tutorialPhone, .5f, .5f, world, .5f, .5f, offsetX, offsetY);
}

void RunTutorial::layout() {
    placePhone(180, 100);
    // The pivot lies two phone heights below the picture's bottom edge, so a rotation swings the
    // phone along an arc instead of spinning it in place.
    m_tutorialTiltingPhone->setAnchorPoint({0.5f, -2.f});
    m_tutorialTiltingPhone->setPosition(62.f, -152.f);
    LayoutUtil::layoutParentRightBottom(m_tutorialTap, 10, -20);
    LayoutUtil::layoutParentRightBottom(m_tutorialFinger, 80, -10);
    LayoutUtil::layoutParentTop(m_tutorialArrow, 0, 50);
    // Text one is measured from the finger's box, so the finger has to be placed before this call.
    placeTextOverPhone();
    LayoutUtil::layoutParentBottom(m_tutorialTexts[1], 10, -50);
    LayoutUtil::layoutParentBottom(m_tutorialTexts[2], 10, -70);
}

// Under the phone, text one lay on the island's lighthouse, and the island keeps to the middle of a
// wide frame while the phone keeps to the hero's side: over the phone and its finger there is only sky.
void RunTutorial::placeTextOverPhone() {
    // Both heights are in the phone's space. With a phone 90 high and a finger reaching 110, the
    // text's lower edge goes to 110 + 8 = 118.
    const float top =
        std::max(m_tutorialPhone->getContentSize().height, m_tutorialFinger->getBoundingBox().getMaxY());
    LayoutUtil::layout(m_tutorialTexts[0], .5f, 0.f, m_tutorialPhone, .5f, 0.f, true, TEXT_ONE_OFFSET.x,
                       top + TEXT_ONE_OFFSET.y);
}

void RunTutorial::resetTutorialOne() {
    m_tutorialPhone->setVisible(true);
    // The finger and the text fade in over the same time, so the strokes start when everything is
    // shown.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::showTutorialOne)}));
    fadeInShown(m_tutorialFinger);
    fadeInShown(m_tutorialTexts[0]);
}

void RunTutorial::showTutorialOne() { strokeTutorialFinger(); }

void RunTutorial::strokeTutorialFinger() {
    // The way back is the exact opposite of the stroke, so the finger does not drift however often
    // this repeats. The tap mark is triggered at the far end, between the two moves.
    m_tutorialFinger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(TUTORIAL_FINGER_MOVE_TIME, FINGER_STROKE),
         engine::CallFunc::create(this, &RunTutorial::showTutorialTap),
         engine::MoveBy::create(TUTORIAL_FINGER_MOVE_TIME, {-FINGER_STROKE.x, -FINGER_STROKE.y})})));
}

void RunTutorial::showTutorialTap() {
    m_tutorialTap->setVisible(true);
    // A tap still fading from the previous stroke is dropped, or two sequences would set the
    // opacity at once.
    m_tutorialTap->stopAllActions();
    m_tutorialTap->runAction(engine::Sequence::create({engine::FadeIn::create(TUTORIAL_TAP_DISPLAY_TIME),
                                                       engine::DelayTime::create(TUTORIAL_TAP_DISPLAY_TIME),
                                                       engine::FadeOut::create(TUTORIAL_TAP_DISPLAY_TIME)}));
}

void RunTutorial::hideTutorialOne() {
    // This also drops a fade-in that has not finished, whose callback would start the strokes
    // while the stage is leaving.
    m_tutorialPhone->stopAllActions();
    // The phone is faded but stays visible: made invisible, it would take the children that stage
    // two shows with it.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeOut::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::resetTutorialTwo)}));
    stopAndFadeOut(m_tutorialFinger);
    stopAndFadeOut(m_tutorialTap);
    fadeOut(m_tutorialTexts[0]);
}

void RunTutorial::resetTutorialTwo() {
    for (engine::Sprite* part : {m_tutorialFinger, m_tutorialTap, m_tutorialTexts[0]})
        part->setVisible(false);
    // Low enough that the arrow above the phone passes under the hero's feet.
    placePhone(0, 10);
    fadeInShown(m_tutorialArrow);
    fadeInShown(m_tutorialTexts[1]);
    m_tutorialTiltingPhone->setVisible(true);
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::showTutorialTwo)}));
}

void RunTutorial::showTutorialTwo() {
    // Set only after the fade-in and cleared as soon as the stage starts to leave, so it is false
    // during both transitions.
    m_isDuringTutorialTwo = true;
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::RotateBy::create(TILT_START_TIME, TILT_START_ANGLE),
                                  engine::CallFunc::create(this, &RunTutorial::rotateTutorialPhone)}));
}

void RunTutorial::rotateTutorialPhone() {
    m_tutorialTiltingPhone->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(TUTORIAL_ROTATE_TIME, TILT_ANGLE),
                                  engine::RotateBy::create(TUTORIAL_ROTATE_TIME, -TILT_ANGLE)})));
    // The tilt never finishes, so the stage's length is timed on the still phone, which has no
    // other action now.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::DelayTime::create(TUTORIAL_ROTATE_DISPLAY_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::hideTutorialTwo)}));
}

// Ends stage two ahead of its timer. Without the stop, the pending delay would call
// hideTutorialTwo a second time and start stage three over.
void RunTutorial::finishTutorialTwo() {
    m_tutorialPhone->stopAllActions();
    hideTutorialTwo();
}

void RunTutorial::hideTutorialTwo() {
    m_isDuringTutorialTwo = false;
    fadeOut(m_tutorialArrow);
    fadeOut(m_tutorialTexts[1]);
    // The endless tilt has to stop before the fade is started; the other way round the callback to
    // stage three would be lost.
    m_tutorialTiltingPhone->stopAllActions();
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::FadeOut::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::resetTutorialThree)}));
}

void RunTutorial::resetTutorialThree() {
    for (engine::Sprite* part : {m_tutorialArrow, m_tutorialTexts[1], m_tutorialTiltingPhone})
        part->setVisible(false);
    // Below the hero, who hangs near the top of the screen through the tutorial: higher, the phone
    // would hide him for the whole stage.
    placePhone(0, 40);
    // Stage one may have stopped the finger in mid-stroke. Strokes are relative moves, so without
    // a fresh start they would all be shifted.
    LayoutUtil::layoutParentRightBottom(m_tutorialFinger, 80, -10);
    m_tutorialFinger->setVisible(true);
    // The tap mark fades in unseen; the first stroke makes it visible through showTutorialTap.
    m_tutorialTap->setVisible(false);
    m_tutorialTexts[2]->setVisible(true);
    for (engine::Sprite* part : {m_tutorialFinger, m_tutorialTap, m_tutorialTexts[2]}) {
        part->runAction(engine::FadeIn::create(TUTORIAL_FADE_TIME));
    }
    // The phone itself comes back under the finger for the last stage.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::showTutorialThree)}));
}

void RunTutorial::showTutorialThree() {
    m_isDuringTutorialThree = true;
    strokeTutorialFinger();
    // Stage three ends through this timer or through finishTutorialThree, whichever comes first.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::DelayTime::create(TUTORIAL_THREE_DISPLAY_TIME),
                                  engine::CallFunc::create(this, &RunTutorial::finishTutorial)}));
}

void RunTutorial::finishTutorialThree() {
    // Cancels the timer, which would otherwise run finishTutorial again.
    m_tutorialPhone->stopAllActions();
    finishTutorial();
}

void RunTutorial::finishTutorial() {
    m_isDuringTutorialThree = false;
    stopAndFadeOut(m_tutorialFinger);
    stopAndFadeOut(m_tutorialTap);
    fadeOut(m_tutorialTexts[2]);
    fadeOut(m_tutorialPhone);
    // Marked at once, without waiting for the fades to end.
    GameSave::getInstance()->finishTutorial();
}
