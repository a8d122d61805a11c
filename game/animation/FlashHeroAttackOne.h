#pragma once

class Action;
class ImageDelegate;

// The hero's first sword stroke: a cut from the raised sword down in front of him.
class FlashHeroAttackOne {
  public:
    // A new clip the caller owns (see Action).
    static Action* createAction(ImageDelegate& delegate);
    static void initAction(Action* action, ImageDelegate& delegate);
};
