#pragma once

class Action;
class ImageDelegate;

// The hero standing on the equipment screen: a fixed pose, dressed as saved when built.
class FlashHeroUI {
  public:
    // A new clip the caller owns (see Action).
    static Action* createAction(ImageDelegate& delegate);
    static void initAction(Action* action, ImageDelegate& delegate);
};
