/*
 * Builds a clip of the second stroke; the delegate is bound before the parts are made.
 */
#include "animation/FlashHeroAttackTwo.h"

#include "animation/Action.h"
#include "animation/HeroStroke.h"
#include "animation/ImageDelegate.h"

Action* FlashHeroAttackTwo::createAction(ImageDelegate& delegate) {
    auto* action = new Action();
    delegate.bindAction(action);
    initAction(action, delegate);
    action->setDuration(HeroStroke::DURATION);
    return action;
}

void FlashHeroAttackTwo::initAction(Action* action, ImageDelegate& delegate) {
    // Computed once, on first use, so further clips of this stroke reuse the same keys.
    static const HeroStroke::Keys keys = HeroStroke::keysOf(HeroStroke::second());
    HeroStroke::build(action, delegate, keys);
}
