/*
 * Declares the state of a run and the accessors through which the rest of the game reads and
 * changes it. Many counters are plain tallies, while speed, clock, crystal allowances and escape
 * state follow rules kept by the methods that change them. A run begins with resetData, advances
 * through updateDistance and updateGameTime, and may pass through gameOver and then reviveGame.
 * Some fields carry meaning only between two of those calls.
 */
#pragma once

#include <cstdint>

#include "data/LaunchLevel.h"

class RunHooks;
class RunStage;

// The current run: speed, distance, level, clock, counters, game-over, revive and extreme-escape
// state. Speeds are points per frame at 60 frames per second; distances are meters.
class GameData {
  public:
    static constexpr int GAME_LEVEL_COUNT = 10;
    // Not a limit on the distance: it is the point from which the sea speed starts growing in
    // proportion to the distance.
    static constexpr float GAME_MAX_DISTANCE = 25000.f;
    // Points of travel that make up one meter.
    static constexpr float DISTANCE_METER_RATIO = 500.f;
    // Upper bounds in meters, in ascending order as getCurrentLevel needs; entry i ends level i +
    // 1.
    static constexpr float DISTANCE_METER_LEVEL[GAME_LEVEL_COUNT] = {
        500.f, 1000.f, 1500.f, 2250.f, 3500.f, 5250.f, 7500.f, 10000.f, 13500.f, 17500.f};

    static GameData* getInstance();

    // The run layer registers itself with the hooks it answers; both null when it goes away.
    void setGame(RunStage* game, RunHooks* hooks);
    RunStage* getGame() const { return m_game; }

    void resetData();

    float getSpeed() const { return m_speed; }
    // Stores the value without a floor and without calling the hooks, unlike increaseSpeed.
    void setSpeed(float speed) { m_speed = speed; }
    void setLaunchSpeed(LaunchLevel level);
    void increaseSpeed(float value);
    void decreaseSpeedByValue(float value);
    // Returns the speed lost.
    float decreaseSpeedByRatio();

    float getDistance() const { return m_distance; }
    void updateDistance(float dt);
    int getCurrentLevel() const;
    float getSeaWaterSpeedByLevel(int level) const;
    float getCurrentSeaWaterSpeed() const;
    float getContinueDistance() const { return m_continueDistance; }
    // Restarts only this stretch; the total distance, and with it the level, is unaffected.
    void resetContinueDistance() { m_continueDistance = 0.f; }
    int getTotalCoinCount() const;
    float getGameTimeDistance() const { return m_timeDistance; }

    void updateGameTime();
    void continueGameTime();
    int getGameTotalTime() const;
    bool decreaseCrystalGainedCount();

    bool isGameOver() const { return m_gameOver; }
    void gameOver();
    void reviveGame();
    bool isGameFinishing() const { return m_gameFinishing; }
    void setGameFinishing(bool finishing) { m_gameFinishing = finishing; }
    int getReviveCount() const { return m_reviveCount; }
    // reviveGame does not count itself, so the caller has to record a revive here.
    void addReviveCount() { ++m_reviveCount; }
    bool isWaitingForRevive() const { return m_waitingForRevive; }
    void setWaitingForRevive(bool waiting) { m_waitingForRevive = waiting; }

    void addGameCoin(int coins) { m_gameCoin += coins; }
    int getGameCoin() const { return m_gameCoin; }
    void addGameCrystal() { ++m_gameCrystal; }
    int getGameCrystal() const { return m_gameCrystal; }
    void decreaseGameCrystal(int crystals) { m_gameCrystal -= crystals; }
    void addGameCoinLowCount() { ++m_coinLowCount; }
    void addGameCoinMediumCount() { ++m_coinMediumCount; }
    void addGameCoinHighCount() { ++m_coinHighCount; }
    int getGameCoinLowCount() const { return m_coinLowCount; }
    int getGameCoinMediumCount() const { return m_coinMediumCount; }
    int getGameCoinHighCount() const { return m_coinHighCount; }

    int getKillCount() const { return m_killCount; }
    void increaseKillCount();
    int getBombCount() const { return m_bombCount; }
    void increaseBombCount(int count) { m_bombCount += count; }
    int getPropCount() const { return m_propCount; }
    void increasePropCount() { ++m_propCount; }
    int getContinueKillCount() const { return m_continueKillCount; }
    void increaseContinueKillCount() { ++m_continueKillCount; }
    void resetContinueKillCount() { m_continueKillCount = 0; }

    bool isExtremeEscaped() const { return m_extremeEscaped; }
    void setExtremeEscaped(bool escaped) { m_extremeEscaped = escaped; }
    bool isDuringExtremeEscaping() const { return m_duringExtremeEscaping; }
    void setDuringExtremeEscaping(bool escaping) { m_duringExtremeEscaping = escaping; }
    void setIsOkToJudgeExtremeEscape(bool ok) { m_okToJudgeExtremeEscape = ok; }
    // Adds to the total that the kill ratio is measured against, so several groups can belong to
    // one escape.
    void increaseExtremeEscapeMonsterCount(int count) { m_extremeEscapeMonsterCount += count; }
    void increaseExtremeEscapeMonsterKilledCount();
    void resetExtremeEscape();

  private:
    void notifySpeedChanged();

    // Both are borrowed pointers that are never deleted here, and m_hooks is checked for null
    // before each use.
    RunStage* m_game = nullptr;
    RunHooks* m_hooks = nullptr;

    float m_speed = 0.f;
    float m_distance = 0.f;
    bool m_gameFinishing = false;
    bool m_gameOver = false;
    int m_gameCoin = 0;
    int m_gameCrystal = 0;
    int m_coinLowCount = 0;
    int m_coinMediumCount = 0;
    int m_coinHighCount = 0;
    // Starts at 1 because the crystal price doubles from 2^(n-1), which makes the first continue
    // cost a single crystal.
    int m_reviveCount = 1;
    int m_killCount = 0;
    int m_bombCount = 0;
    float m_continueDistance = 0.f;
    int m_propCount = 0;
    // Run time in milliseconds, kept in 64 bits and capped at the int maximum only when read
    // through getGameTotalTime.
    std::int64_t m_totalTime = 0;
    // Clock reading at the last update, reset or resume; the next update adds the time elapsed
    // since then.
    std::int64_t m_lastClock = 0;
    // Distance at the first update past 60000 ms, and 0 for a run that has not lasted that long.
    float m_timeDistance = 0.f;
    int m_continueKillCount = 0;
    // Allowances earned by run time and not yet taken by decreaseCrystalGainedCount; separate from
    // m_gameCrystal, the crystals held.
    int m_crystalsAllowed = 0;
    bool m_waitingForRevive = false;
    // Filled by gameOver and used up by reviveGame, which sets it back to 0.
    float m_speedBeforeDeath = 0.f;
    // Survives resetExtremeEscape, unlike the four fields after it; reviveGame and the setter can
    // clear it.
    bool m_extremeEscaped = false;
    bool m_duringExtremeEscaping = false;
    int m_extremeEscapeMonsterCount = 0;
    int m_extremeEscapeKilledCount = 0;
    bool m_okToJudgeExtremeEscape = false;
};
