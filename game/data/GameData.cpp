/*
 * Works out a run's speed, distance, level and sea speed, its clock and crystal allowances, and
 * what dying, reviving and an extreme escape do to them. Callers drive it in steps: updateDistance
 * and updateGameTime add to running totals, while level and sea speed are computed from the
 * distance on demand. Upgrade values come from GameSave and HeroData, and events go out through
 * the hooks when these are set. All of it lives in one shared instance, which resetData returns to
 * its starting values.
 */
#include "data/GameData.h"

#include <algorithm>
#include <limits>

#include "app/CurrentMillis.h"
#include "app/Units.h"
#include "data/GameSave.h"
#include "data/HeroData.h"
#include "data/RunHooks.h"

namespace {

constexpr std::int64_t FIRST_CRYSTAL_MILLIS = 30000;
constexpr std::int64_t CRYSTAL_INTERVAL_MILLIS = 60000;
constexpr std::int64_t TIME_DISTANCE_MILLIS = 60000;
constexpr float EXTREME_ESCAPE_KILL_RATIO = 0.8f;

// How many crystal allowances the run time has earned after the first one.
std::int64_t crystalPeriods(std::int64_t totalMillis) {
    // The first allowance is granted by updateGameTime itself, so 30000 ms still counts as 0 here;
    // 89999 gives 0, 90000 gives 1 and 150000 gives 2.
    return totalMillis >= FIRST_CRYSTAL_MILLIS
               ? (totalMillis - FIRST_CRYSTAL_MILLIS) / CRYSTAL_INTERVAL_MILLIS
               : 0;
}

float launchBonus(LaunchLevel level) {
    static constexpr float BONUS[] = {0.f, 1.f, 2.f, 3.f, 4.f, 10.f};
    return level >= 0 && level <= 5 ? BONUS[level] : 0.f;
}

// Sprite levels outside 1 to 9 cancel the launch bonus. With sprite level 3 and launch level 5,
// setLaunchSpeed adds 10 * 2 = 20 to the rocket speed.
float launchFactor(int rocketSpriteLevel) {
    static constexpr float FACTOR[] = {1.f, 1.f, 2.f, 2.f, 4.f, 4.f, 8.f, 8.f, 20.f};
    return rocketSpriteLevel >= 1 && rocketSpriteLevel <= 9 ? FACTOR[rocketSpriteLevel - 1] : 0.f;
}

// There is no clamp at the near end, so callers must pass a distance at or beyond startDistance.
float interpolate(float from, float to, float startDistance, float endDistance, float distance) {
    if (distance >= endDistance) return to;
    return from + (distance - startDistance) / (endDistance - startDistance) * (to - from);
}

}  // namespace

GameData* GameData::getInstance() {
    static GameData data;
    return &data;
}

void GameData::setGame(RunStage* game, RunHooks* hooks) {
    m_game = game;
    m_hooks = hooks;
}

void GameData::resetData() {
    // The registration has to outlive the reset, so both pointers are carried across the
    // assignment that replaces every field.
    RunStage* game = m_game;
    RunHooks* hooks = m_hooks;
    *this = GameData();
    m_game = game;
    m_hooks = hooks;
    // With the clock left at 0, the first updateGameTime would count the whole clock value as run
    // time.
    m_lastClock = getCurrentMillis();
}

void GameData::notifySpeedChanged() {
    if (m_hooks) m_hooks->updateSpeedValue();
}

void GameData::setLaunchSpeed(LaunchLevel level) {
    const float factor = launchFactor(GameSave::getInstance()->getHeroRocketSpriteLevel());
    m_speed = HeroData::getInstance()->getRocketSpeed() + launchBonus(level) * factor;
    notifySpeedChanged();
}

void GameData::increaseSpeed(float value) {
    m_speed += value;
    notifySpeedChanged();
}

// Has no effect until the tutorial is done; after that the speed stops at 1. The hooks are not
// told of this change.
void GameData::decreaseSpeedByValue(float value) {
    if (!GameSave::getInstance()->isTutorialShowed()) return;
    m_speed -= value;
    if (m_speed < 1.f) m_speed = 1.f;
}

// During the tutorial the speed stays as it is and 0 is returned. Otherwise a speed of 20 with a
// ratio of 0.25 drops to 15 and returns 5.
float GameData::decreaseSpeedByRatio() {
    const float old = m_speed;
    if (GameSave::getInstance()->isTutorialShowed())
        m_speed *= 1.f - HeroData::getInstance()->getDecreaseSpeedRatio();
    notifySpeedChanged();
    return old - m_speed;
}

void GameData::updateDistance(float dt) {
    const float meters = Units::perFrame(m_speed, dt) / DISTANCE_METER_RATIO;
    m_distance += meters;
    m_continueDistance += meters;
}

int GameData::getCurrentLevel() const {
    for (int i = 0; i < GAME_LEVEL_COUNT; ++i) {
        // A bound belongs to the next level: 499 m is level 1 and 500 m is level 2. Beyond the
        // last bound the level stays at 10.
        if (DISTANCE_METER_LEVEL[i] > m_distance) return i + 1;
    }
    return GAME_LEVEL_COUNT;
}

float GameData::getSeaWaterSpeedByLevel(int level) const {
    // Grows quadratically: level 1 gives 10, level 2 gives 70, level 10 gives 910. Level 11 is
    // also asked for, as the 1060 reached after the last bound.
    return static_cast<float>((level + 4) * (level + 5) * 5 - 140);
}

// Within each level the sea speed ramps up over the first half of the level's band and then holds.
float GameData::getCurrentSeaWaterSpeed() const {
    const int level = getCurrentLevel();
    const float* bounds = DISTANCE_METER_LEVEL;
    const float lastBound = bounds[GAME_LEVEL_COUNT - 1];
    // Level 10 covers both its own band and everything past 17500 m, so the distance tells them
    // apart. Past that bound the speed climbs from 910 to 1060 at 21250 m and holds until 25000 m;
    // from there it grows without limit, reaching four times 1060 at 50000 m.
    if (level == GAME_LEVEL_COUNT && m_distance >= lastBound) {
        const float top = getSeaWaterSpeedByLevel(GAME_LEVEL_COUNT + 1);
        if (m_distance >= GAME_MAX_DISTANCE)
            return ((m_distance - GAME_MAX_DISTANCE) * 3.f / GAME_MAX_DISTANCE + 1.f) * top;
        return interpolate(getSeaWaterSpeedByLevel(GAME_LEVEL_COUNT), top, lastBound,
                           (lastBound + GAME_MAX_DISTANCE) / 2.f, m_distance);
    }
    // Level 1 has no lower bound in the table, so index level - 2 would fall before its start.
    if (level == 1) return getSeaWaterSpeedByLevel(1);
    // At 600 m, level 2 runs from 500 m with its middle at 750 m, giving 10 + 100 / 250 * 60 = 34.
    const float start = bounds[level - 2];
    const float middle = (bounds[level - 2] + bounds[level - 1]) / 2.f;
    return interpolate(getSeaWaterSpeedByLevel(level - 1), getSeaWaterSpeedByLevel(level), start, middle,
                       m_distance);
}

int GameData::getTotalCoinCount() const { return static_cast<int>(m_distance / 10.f) + m_gameCoin; }

void GameData::updateGameTime() {
    const std::int64_t old = m_totalTime;
    const std::int64_t now = getCurrentMillis();
    // A wall clock set back must not take run time away (nor hand out a crystal allowance twice).
    m_totalTime += std::max<std::int64_t>(0, now - m_lastClock);
    m_lastClock = now;
    // Comparing the old and new totals makes each threshold fire once, on the update that crosses
    // it.
    if (old < FIRST_CRYSTAL_MILLIS && m_totalTime >= FIRST_CRYSTAL_MILLIS) m_crystalsAllowed = 1;
    if (crystalPeriods(old) < crystalPeriods(m_totalTime)) ++m_crystalsAllowed;
    if (old <= TIME_DISTANCE_MILLIS && m_totalTime > TIME_DISTANCE_MILLIS) m_timeDistance = m_distance;
}

int GameData::getGameTotalTime() const {
    return static_cast<int>(std::min<std::int64_t>(m_totalTime, std::numeric_limits<int>::max()));
}

// Call this when play resumes, so that the time spent paused is not added by the next
// updateGameTime.
void GameData::continueGameTime() { m_lastClock = getCurrentMillis(); }

bool GameData::decreaseCrystalGainedCount() {
    if (m_crystalsAllowed <= 0) return false;
    --m_crystalsAllowed;
    return true;
}

void GameData::gameOver() {
    // The speed must be kept before it is zeroed, because reviveGame builds the new speed from it.
    m_speedBeforeDeath = m_speed;
    m_speed = 0.f;
    m_gameOver = true;
    resetExtremeEscape();
}

void GameData::reviveGame() {
    m_gameOver = false;
    m_speed = HeroData::getInstance()->getRocketSpeed() + m_speedBeforeDeath;
    m_speedBeforeDeath = 0.f;
    m_extremeEscaped = false;
    resetExtremeEscape();
}

void GameData::increaseKillCount() {
    ++m_killCount;
    if (!m_hooks || GameSave::getInstance()->isTutorialShowed()) return;
    // The count covers the whole run, so the step ends at the second kill or at a later one made
    // while it is active.
    if (m_hooks->isDuringTutorialThree() && m_killCount > 1) m_hooks->finishTutorialThree();
}

void GameData::increaseExtremeEscapeMonsterKilledCount() {
    ++m_extremeEscapeKilledCount;
    if (!m_okToJudgeExtremeEscape) return;
    // Kills made before judging is allowed still count, but the verdict falls only on a later
    // kill. With 5 monsters, 4 kills reach the ratio; with none registered the first check of zero
    // avoids the division and succeeds.
    const bool reached =
        m_extremeEscapeMonsterCount == 0 ||
        static_cast<float>(m_extremeEscapeKilledCount) / static_cast<float>(m_extremeEscapeMonsterCount) >=
            EXTREME_ESCAPE_KILL_RATIO;
    if (!reached) return;
    if (m_hooks) m_hooks->setSeaWaterFalldown();
    m_extremeEscaped = true;
    // Clearing the judging flag keeps further kills from triggering the sea again;
    // m_extremeEscaped is left set for readers.
    resetExtremeEscape();
}

void GameData::resetExtremeEscape() {
    m_duringExtremeEscaping = false;
    m_extremeEscapeMonsterCount = 0;
    m_extremeEscapeKilledCount = 0;
    m_okToJudgeExtremeEscape = false;
}
