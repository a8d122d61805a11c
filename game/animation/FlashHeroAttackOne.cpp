/*
 * Builds a clip of the first stroke, binding the delegate before the parts are made from it.
 */
#include "animation/FlashHeroAttackOne.h"

#include "animation/Action.h"
#include "animation/HeroStroke.h"
#include "animation/ImageDelegate.h"

Action* FlashHeroAttackOne::createAction(ImageDelegate& delegate) {
    auto* action = new Action();
    delegate.bindAction(action);
    initAction(action, delegate);
    action->setDuration(HeroStroke::DURATION);
    return action;
}

void FlashHeroAttackOne::initAction(Action* action, ImageDelegate& delegate) {
    // Worked out on the first call and shared by every later clip of this stroke.
    static const HeroStroke::Keys keys = HeroStroke::keysOf(HeroStroke::first());
    HeroStroke::build(action, delegate, keys);
}
