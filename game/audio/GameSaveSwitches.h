#pragma once

// The two saved switches AudioUtil reads at every call. The saved progress defines them; this
// declaration stands until that class joins the build.
class GameSave {
  public:
    static GameSave* getInstance();
    bool isSoundEnabled();
    bool isMusicEnabled();
};
