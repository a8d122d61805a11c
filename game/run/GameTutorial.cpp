// The first-run tutorial of the run layer: a tapping finger while the player aims, a tilting phone
// after the launch, and the tapping finger again until the second kill.
#include "data/GameSave.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "resources/LayoutUtil.h"
#include "resources/ResourceName.h"
#include "run/Game.h"
#include "run/RunSprite.h"

namespace images = ResourceName::Image::Game;

namespace {

// Left and down, since y grows upwards here.
const engine::Vec2 FINGER_STROKE = {-40.f, -20.f};
// The phone first turns by -15 and then by +30 and -30 in turn, so it swings evenly between -15
// and +15 degrees.
constexpr float TILT_START_ANGLE = -15.f;
constexpr float TILT_START_TIME = 0.6f;
constexpr float TILT_ANGLE = 30.f;

// FadeIn changes opacity and leaves the visible flag alone, so a hidden node has to be shown
// first.
void fadeInShown(engine::Node* node) {
    node->setVisible(true);
    node->runAction(engine::FadeIn::create(Game::TUTORIAL_FADE_TIME));
}

void fadeOut(engine::Node* node) { node->runAction(engine::FadeOut::create(Game::TUTORIAL_FADE_TIME)); }

// The running actions go first. An endless stroke would keep moving the finger while it fades, and
// a half-done tap pulse would compete for the same opacity.
void stopAndFadeOut(engine::Node* node) {
    node->stopAllActions();
    fadeOut(node);
}

}  // namespace

// The fixed phone is the parent of every other part, so placing it moves the whole tutorial. The
// tilting phone is a second sprite of the same picture, which lets it turn without turning the
// texts and the finger.
void Game::initTutorial() {
    m_tutorialPhone = createRunSprite(this, images::GAME_TUTORIAL_PHONE);
    m_tutorialTiltingPhone = createRunSprite(this, images::GAME_TUTORIAL_PHONE);
    m_tutorialFinger = createRunSprite(this, images::GAME_TUTORIAL_FINGER);
    m_tutorialTap = createRunSprite(this, images::GAME_TUTORIAL_TAP);
    m_tutorialArrow = createRunSprite(this, images::GAME_TUTORIAL_ARROW);
    const char* const texts[] = {images::GAME_TUTORIAL_TEXT_ONE, images::GAME_TUTORIAL_TEXT_TWO,
                                 images::GAME_TUTORIAL_TEXT_THREE};
    // The index follows the stages: text 0 belongs to stage one, 1 to stage two and 2 to stage
    // three.
    for (int i = 0; i < 3; ++i) m_tutorialTexts[i] = createRunSprite(this, texts[i]);
    m_tutorialPhone->setVisible(false);
    for (engine::Sprite* part : {m_tutorialTiltingPhone, m_tutorialTap, m_tutorialFinger, m_tutorialArrow,
                                 m_tutorialTexts[0], m_tutorialTexts[1], m_tutorialTexts[2]}) {
        part->setVisible(false);
        m_tutorialPhone->addChild(part);
    }
}

void Game::layoutTutorial() {
    LayoutUtil::layoutParentCenter(m_tutorialPhone, 180, 100);
    // An anchor of -2 puts the pivot two picture heights below the lower edge, so rotating swings
    // the phone along an arc instead of spinning it in place.
    m_tutorialTiltingPhone->setAnchorPoint({0.5f, -2.f});
    m_tutorialTiltingPhone->setPosition(62.f, -152.f);
    LayoutUtil::layoutParentRightBottom(m_tutorialTap, 10, -20);
    LayoutUtil::layoutParentRightBottom(m_tutorialFinger, 80, -10);
    LayoutUtil::layoutParentTop(m_tutorialArrow, 0, 50);
    LayoutUtil::layoutParentBottom(m_tutorialTexts[0], 10, -70);
    LayoutUtil::layoutParentBottom(m_tutorialTexts[1], 10, -50);
    LayoutUtil::layoutParentBottom(m_tutorialTexts[2], 10, -70);
}

// Starts stage one. The finger fades in alongside the phone and begins to stroke when the phone's
// sequence ends; the tap mark stays hidden until the first stroke lands.
void Game::resetTutorialOne() {
    m_tutorialPhone->setVisible(true);
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &Game::showTutorialOne)}));
    fadeInShown(m_tutorialFinger);
    fadeInShown(m_tutorialTexts[0]);
}

void Game::showTutorialOne() { strokeTutorialFinger(); }

void Game::strokeTutorialFinger() {
    // The second move is the exact opposite of the first: (-40, -20), then (40, 20). Each round
    // ends where it began, so the finger does not drift however long it repeats.
    m_tutorialFinger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(TUTORIAL_FINGER_MOVE_TIME, FINGER_STROKE),
         engine::CallFunc::create(this, &Game::showTutorialTap),
         engine::MoveBy::create(TUTORIAL_FINGER_MOVE_TIME, {-FINGER_STROKE.x, -FINGER_STROKE.y})})));
}

void Game::showTutorialTap() {
    m_tutorialTap->setVisible(true);
    // A pulse lasts three times TUTORIAL_TAP_DISPLAY_TIME and may still be running when the next
    // stroke lands, so the old one is dropped before a new one starts.
    m_tutorialTap->stopAllActions();
    m_tutorialTap->runAction(engine::Sequence::create({engine::FadeIn::create(TUTORIAL_TAP_DISPLAY_TIME),
                                                       engine::DelayTime::create(TUTORIAL_TAP_DISPLAY_TIME),
                                                       engine::FadeOut::create(TUTORIAL_TAP_DISPLAY_TIME)}));
}

void Game::hideTutorialOne() {
    // If the phone is still fading in, this also drops its pending showTutorialOne() call, which
    // would otherwise set the finger stroking again during the fade-out.
    m_tutorialPhone->stopAllActions();
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeOut::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &Game::resetTutorialTwo)}));
    stopAndFadeOut(m_tutorialFinger);
    stopAndFadeOut(m_tutorialTap);
    fadeOut(m_tutorialTexts[0]);
}

// The fixed phone stays visible but faded out during stage two, with the tilting phone shown in
// its place. Making it invisible would take its children, the parts of this stage, off the screen
// as well.
void Game::resetTutorialTwo() {
    for (engine::Sprite* part : {m_tutorialFinger, m_tutorialTap, m_tutorialTexts[0]})
        part->setVisible(false);
    LayoutUtil::layoutParentCenter(m_tutorialPhone, 0, 120);
    fadeInShown(m_tutorialArrow);
    fadeInShown(m_tutorialTexts[1]);
    m_tutorialTiltingPhone->setVisible(true);
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &Game::showTutorialTwo)}));
}

void Game::showTutorialTwo() {
    // Raised only after the fade-in, so tilting before the phone is fully shown does not count
    // towards the stage.
    m_isDuringTutorialTwo = true;
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::RotateBy::create(TILT_START_TIME, TILT_START_ANGLE),
                                  engine::CallFunc::create(this, &Game::rotateTutorialPhone)}));
}

void Game::rotateTutorialPhone() {
    m_tutorialTiltingPhone->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateBy::create(TUTORIAL_ROTATE_TIME, TILT_ANGLE),
                                  engine::RotateBy::create(TUTORIAL_ROTATE_TIME, -TILT_ANGLE)})));
    // The time limit runs on the fixed phone, apart from the swing on the tilting one, so
    // finishTutorialTwo() can cancel it there.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::DelayTime::create(TUTORIAL_ROTATE_DISPLAY_TIME),
                                  engine::CallFunc::create(this, &Game::hideTutorialTwo)}));
}

void Game::finishTutorialTwo() {
    // Cancels the time limit. Left running, it would call hideTutorialTwo() a second time and set
    // up stage three again.
    m_tutorialPhone->stopAllActions();
    hideTutorialTwo();
}

void Game::hideTutorialTwo() {
    m_isDuringTutorialTwo = false;
    fadeOut(m_tutorialArrow);
    fadeOut(m_tutorialTexts[1]);
    // Besides ending the swing, this drops a pending rotateTutorialPhone() if the player finishes
    // during the first tilt, so the time limit is never started late.
    m_tutorialTiltingPhone->stopAllActions();
    m_tutorialTiltingPhone->runAction(
        engine::Sequence::create({engine::FadeOut::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &Game::resetTutorialThree)}));
}

void Game::resetTutorialThree() {
    for (engine::Sprite* part : {m_tutorialArrow, m_tutorialTexts[1], m_tutorialTiltingPhone})
        part->setVisible(false);
    LayoutUtil::layoutParentCenter(m_tutorialPhone, 0, 150);
    // Stage one may have stopped the finger in mid-stroke, so it is put back at its starting place
    // before it strokes again.
    LayoutUtil::layoutParentRightBottom(m_tutorialFinger, 80, -10);
    m_tutorialFinger->setVisible(true);
    m_tutorialTap->setVisible(false);
    m_tutorialTexts[2]->setVisible(true);
    for (engine::Sprite* part : {m_tutorialFinger, m_tutorialTap, m_tutorialTexts[2]}) {
        part->runAction(engine::FadeIn::create(TUTORIAL_FADE_TIME));
    }
    // The phone itself comes back under the finger for the last stage.
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::FadeIn::create(TUTORIAL_FADE_TIME),
                                  engine::CallFunc::create(this, &Game::showTutorialThree)}));
}

// Stage three ends either when this delay runs out or when finishTutorialThree() is called,
// whichever comes first.
void Game::showTutorialThree() {
    m_isDuringTutorialThree = true;
    strokeTutorialFinger();
    m_tutorialPhone->runAction(
        engine::Sequence::create({engine::DelayTime::create(TUTORIAL_THREE_DISPLAY_TIME),
                                  engine::CallFunc::create(this, &Game::finishTutorial)}));
}

void Game::finishTutorialThree() {
    // Drops the pending time limit so that finishTutorial() does not run twice.
    m_tutorialPhone->stopAllActions();
    finishTutorial();
}

// Common end of both ways out of stage three. The parts are only faded, not removed, and the
// completion is passed to GameSave.
void Game::finishTutorial() {
    m_isDuringTutorialThree = false;
    stopAndFadeOut(m_tutorialFinger);
    stopAndFadeOut(m_tutorialTap);
    fadeOut(m_tutorialTexts[2]);
    fadeOut(m_tutorialPhone);
    GameSave::getInstance()->finishTutorial();
}
