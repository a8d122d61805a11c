#pragma once

class Action;
class ImageDelegate;

// The hero's second sword stroke: the sword swept back up over his head.
class FlashHeroAttackTwo {
  public:
    // A new clip the caller owns (see Action).
    static Action* createAction(ImageDelegate& delegate);
    static void initAction(Action* action, ImageDelegate& delegate);
};
