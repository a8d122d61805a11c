/*
 * Builds the hero's three clips with one ImageDelegate that lives only for this call, and hands
 * them over as plain pointers.
 */
#include "run/HeroClips.h"

#include "animation/FlashHeroAttackOne.h"
#include "animation/FlashHeroAttackTwo.h"
#include "animation/FlashHeroLaunch.h"
#include "animation/ImageDelegate.h"

HeroClips HeroClips::create() {
    ImageDelegate delegate;
    Action* attackOne = FlashHeroAttackOne::createAction(delegate);
    Action* attackTwo = FlashHeroAttackTwo::createAction(delegate);
    Action* launch = FlashHeroLaunch::createAction(delegate);
    return {attackOne, attackTwo, launch};
}
