/*
 * Builds a motionless clip of zero duration from the standing pose kept in HeroRestPoses.
 */
#include "animation/FlashHeroUI.h"

#include <iterator>

#include "animation/Action.h"
#include "animation/HeroParts.h"
#include "animation/HeroRestPoses.h"
#include "animation/ImageDelegate.h"

Action* FlashHeroUI::createAction(ImageDelegate& delegate) {
    auto* action = new Action();
    delegate.bindAction(action);
    initAction(action, delegate);
    action->setDuration(0.f);
    return action;
}

void FlashHeroUI::initAction(Action* action, ImageDelegate& delegate) {
    // STANDING must be visible here as an array of known size, since std::size cannot count
    // through a pointer.
    HeroParts::buildFixedPose(action, delegate, HeroRestPoses::STANDING,
                              static_cast<int>(std::size(HeroRestPoses::STANDING)));
}
