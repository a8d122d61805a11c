#pragma once

class Action;
class ImageDelegate;

// The hero standing in his rocket, before and during the launch: a fixed pose.
class FlashHeroLaunch {
  public:
    // A new clip the caller owns (see Action).
    static Action* createAction(ImageDelegate& delegate);
    static void initAction(Action* action, ImageDelegate& delegate);
};
