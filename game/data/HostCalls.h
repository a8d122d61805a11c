#pragma once

// What the screens ask of the host activity, through the installed Host; no JNI is needed to ask it.
class HostCalls {
  public:
    // Where the banner belongs, as the host receives it.
    enum AdPositionType {
        AD_POSITION_TITLE = 0,
        AD_POSITION_GAME = 1,
        AD_POSITION_PAUSE = 2,
        AD_POSITION_RESULT = 3,
    };

    static void RateGame();
    static void MoreGame();
    static void ShowAd();
    // Hidden whatever the screen asks while advertising is switched off in the saved settings.
    static void AdMobSetAdViewVisibility(bool visible, AdPositionType position);
};
