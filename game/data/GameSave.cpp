/*
 * Keeps the player's progress in memory and passes changes on to the preferences store. initSave()
 * fills the fields, clamped to usable ranges, and later changes go through write(). While a Batch
 * is alive, write() only queues values in m_pending; the outermost endBatch() saves them in one
 * call and reloads the fields if that fails. The sound, music, ad and quest flags are not cached
 * in fields, so their getters look in the queue first and then in the store.
 */
#include "data/GameSave.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "app/Preferences.h"
#include "engine/base/Log.h"

namespace {

// Sword and boots share one table, the rocket costs half; five bands of ten levels each.
int bandedPrice(int level, const int (&slope)[4], const int (&offset)[4], int topPrice) {
    if (level < 1) return 0;
    // The bands change at levels 9, 19, 29 and 39. Sword level 8 costs 200 * 8 - 0 = 1600 and
    // level 9 costs 400 * 9 - 1600 = 2000. Levels 39 to 48 cost the flat top price, and from 49 on
    // the result is 0.
    const int band = (level + 1) / 10;
    if (band < 4) return slope[band] * level - offset[band];
    return band == 4 ? topPrice : 0;
}

int swordPrice(int level) {
    return bandedPrice(level, {200, 400, 1000, 2000}, {0, 1600, 12400, 40400}, 40000);
}

int rocketPrice(int level) { return bandedPrice(level, {100, 200, 500, 1000}, {0, 800, 6200, 20200}, 20000); }

// Integer division steps the sprite every five levels: 1 to 4 give 1, 5 to 9 give 2, and 10 gives
// 3.
int equipmentSpriteLevel(int level) { return level / 5 + 1; }

constexpr const char* LOG_TAG = "Korvalo";

// A cached value as the store holds it, and the range the game can use it in.
struct SavedInt {
    const char* key;
    // A reference, so assigning through the table row changes the GameSave member itself.
    int& field;
    int defaultValue;
    int min;
    int max;
};

// Callers must do the sum in long long before passing it, as in level + 1LL; an int sum would
// overflow before the clamp could act.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

Preferences& store() { return *Preferences::sharedPreferences(); }

}  // namespace

GameSave* GameSave::getInstance() {
    static GameSave save;
    return &save;
}

void GameSave::initSave() {
    std::string outOfRange;
    for (const SavedInt& saved : std::initializer_list<SavedInt>{
             {COINS_COUNT, m_coins, 0, 0, INT_MAX},
             {CRYSTAL_COUNT, m_crystals, 0, 0, INT_MAX},
             {HERO_ARMOR, m_armorLevel, 1, 1, ARMOR_MAX_LEVEL},
             {HERO_SWORD, m_swordLevel, 1, 1, SWORD_MAX_LEVEL},
             {HERO_BOOTS, m_bootsLevel, 1, 1, BOOTS_MAX_LEVEL},
             {HERO_ROCKET, m_rocketLevel, 1, 1, ROCKET_MAX_LEVEL},
             {CRYSTAL_LEVEL, m_crystalLevel, 1, 1, CRYSTAL_MAX_LEVEL},
             {DISTANCE_RECORD, m_distanceRecord, 0, 0, INT_MAX},
             {QUEST_LEVEL, m_questLevel, 1, 1, MAX_QUEST_LEVEL},
             {QUEST_GROUP, m_questGroup, 1, 1, QUEST_GROUP_COUNT},
             {PERFECT_LAUNCH, m_perfectLaunchCount, 0, 0, INT_MAX},
         }) {
        const int stored = store().getIntForKey(saved.key, saved.defaultValue);
        // Only the field is clamped; the store keeps its old value until that key is next written.
        // A stored sword level of 0, for example, is used as 1 and named in the warning.
        saved.field = std::clamp(stored, saved.min, saved.max);
        if (saved.field != stored) {
            outOfRange += outOfRange.empty() ? "" : ", ";
            outOfRange +=
                std::string(saved.key) + " " + std::to_string(stored) + " as " + std::to_string(saved.field);
        }
    }
    m_tutorialShowed = store().getBoolForKey(TUTORIAL, false);
    m_loaded = true;
    if (!outOfRange.empty())
        engine::log(engine::LogPriority::WARN, LOG_TAG,
                    "saved values out of range are read within their ranges: %s", outOfRange.c_str());
}

GameSave::Batch::Batch() { GameSave::getInstance()->beginBatch(); }

// The save runs when the scope ends, so its result cannot reach the code that opened the batch;
// endBatch() deals with a failure itself.
GameSave::Batch::~Batch() { GameSave::getInstance()->endBatch(); }

void GameSave::endBatch() {
    // Batches may nest, and only the end of the outermost one saves.
    if (--m_batchDepth > 0) return;
    const bool saved = store().setValuesForKeys(m_pending);
    // Cleared even after a failed save, or getBoolForKey() would go on returning queued values
    // that were never stored.
    m_pending.clear();
    // The fields were already changed while the batch was open, so reading the store again brings
    // them back in line with what was really saved.
    if (!saved) initSave();
}

bool GameSave::write(const char* key, PreferenceValue::Value value) {
    if (!key) return false;
    if (m_batchDepth == 0) {
        // Only int and bool values are expected here; std::get<bool> throws for any other
        // alternative.
        return std::holds_alternative<int>(value) ? store().setIntForKey(key, std::get<int>(value))
                                                  : store().setBoolForKey(key, std::get<bool>(value));
    }
    // A key is queued once, and a later write in the same batch replaces its value.
    const auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                      [key](const PreferenceValue& p) { return p.key == key; });
    if (pending != m_pending.end()) {
        pending->value = std::move(value);
    } else {
        m_pending.push_back({key, std::move(value)});
    }
    // Inside a batch, true means queued, not yet saved.
    return true;
}

bool GameSave::setIntForKey(const char* key, int value) { return write(key, value); }

bool GameSave::setBoolForKey(const char* key, bool value) { return write(key, value); }

bool GameSave::getBoolForKey(const char* key, bool defaultValue) const {
    // Looking in the queue first lets code inside a batch see its own writes. A key read here must
    // have been queued as a bool, or std::get throws.
    for (const PreferenceValue& pending : m_pending)
        if (pending.key == key) return std::get<bool>(pending.value);
    return store().getBoolForKey(key, defaultValue);
}

// Totals saturate instead of wrapping, so no amount can turn a fortune negative. A total the store
// could not keep is not kept here either, so a later write cannot save an amount never confirmed.
bool GameSave::changeCount(int& count, const char* key, long long delta) {
    // delta is long long, so the sum cannot wrap: INT_MAX - 5 coins plus 10 gives INT_MAX.
    const int changed = clampToInt(count + delta);
    if (!setIntForKey(key, changed)) return false;
    count = changed;
    return true;
}

bool GameSave::increaseCoin(int n) { return changeCount(m_coins, COINS_COUNT, n); }

// Widened before the minus sign, because negating INT_MIN as an int would overflow.
bool GameSave::decreaseCoin(int n) { return changeCount(m_coins, COINS_COUNT, -static_cast<long long>(n)); }

bool GameSave::increaseCrystal(int n) { return changeCount(m_crystals, CRYSTAL_COUNT, n); }

bool GameSave::decreaseCrystal(int n) {
    return changeCount(m_crystals, CRYSTAL_COUNT, -static_cast<long long>(n));
}

// The level and its price are saved together, so no crash can leave one without the other.
void GameSave::upgradeLevel(int& level, const char* key, int price) {
    // The caller worked out price before level changes here, so going from sword level 8 to 9
    // costs the level 8 price, 1600.
    const Batch batch;
    level = clampToInt(level + 1LL);
    setIntForKey(key, level);
    decreaseCoin(price);
}

void GameSave::upgradeHeroArmorLevel() { upgradeLevel(m_armorLevel, HERO_ARMOR, getUpgradeHeroArmorCoin()); }

void GameSave::upgradeHeroSwordLevel() { upgradeLevel(m_swordLevel, HERO_SWORD, getUpgradeHeroSwordCoin()); }

void GameSave::upgradeHeroBootsLevel() { upgradeLevel(m_bootsLevel, HERO_BOOTS, getUpgradeHeroBootsCoin()); }

void GameSave::upgradeHeroRocketLevel() {
    upgradeLevel(m_rocketLevel, HERO_ROCKET, getUpgradeHeroRocketCoin());
}

void GameSave::upgradeCrystalLevel() { upgradeLevel(m_crystalLevel, CRYSTAL_LEVEL, getUpgradeCrystalCoin()); }

int GameSave::getUpgradeHeroArmorCoin() const {
    static constexpr int PRICES[] = {2500, 5000, 10000, 20000};
    // Leaving level 1 costs 2500 and leaving level 4 costs 20000; from level 5 on the price is 0.
    // The range check also keeps the index inside the table.
    return m_armorLevel >= 1 && m_armorLevel <= 4 ? PRICES[m_armorLevel - 1] : 0;
}

int GameSave::getUpgradeHeroSwordCoin() const { return swordPrice(m_swordLevel); }

int GameSave::getUpgradeHeroBootsCoin() const { return swordPrice(m_bootsLevel); }

int GameSave::getUpgradeHeroRocketCoin() const { return rocketPrice(m_rocketLevel); }

int GameSave::getUpgradeCrystalCoin() const {
    static constexpr int PRICES[] = {1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000};
    return m_crystalLevel >= 1 && m_crystalLevel <= 9 ? PRICES[m_crystalLevel - 1] : 0;
}

int GameSave::getHeroSwordSpriteLevel() const { return equipmentSpriteLevel(m_swordLevel); }

int GameSave::getHeroBootsSpriteLevel() const { return equipmentSpriteLevel(m_bootsLevel); }

int GameSave::getHeroRocketSpriteLevel() const { return equipmentSpriteLevel(m_rocketLevel); }

// Level 1 adds nothing and each further level adds 0.25, so level 5 adds 1.0.
float GameSave::getAddSpeedPlusValue() const { return static_cast<float>(m_bootsLevel - 1) * 0.25f; }

// 2^(n-1) is taken in double and capped, so a long run of continues cannot overflow the price.
int GameSave::getCrystalNeedCount(int reviveCount) const {
    const double power = std::min(std::ldexp(1.0, std::clamp(reviveCount, -64, 64) - 1), double(INT_MAX));
    // At crystal level 3, a reviveCount of 4 needs 8 - 3 + 1 = 6 crystals, while a count of 1
    // gives 1 - 3 + 1 = -1 and is raised to the minimum of 1.
    const long long need = static_cast<long long>(power) - m_crystalLevel + 1;
    return need < 1 ? 1 : clampToInt(need);
}

void GameSave::setDistanceRecord(int meters) {
    if (meters <= m_distanceRecord) return;
    m_distanceRecord = meters;
    setIntForKey(DISTANCE_RECORD, meters);
}

// On when nothing is saved yet, as are the music and ad switches.
bool GameSave::isSoundEnabled() const { return getBoolForKey(CONFIG_SOUND_KEY, true); }

bool GameSave::isMusicEnabled() const { return getBoolForKey(CONFIG_MUSIC_KEY, true); }

bool GameSave::isAdStatusEnabled() const { return getBoolForKey(CONFIG_AD_STATUS_KEY, true); }

void GameSave::enableSound(bool enabled) { setBoolForKey(CONFIG_SOUND_KEY, enabled); }

void GameSave::enableMusic(bool enabled) { setBoolForKey(CONFIG_MUSIC_KEY, enabled); }

void GameSave::enableAdStatus(bool enabled) { setBoolForKey(CONFIG_AD_STATUS_KEY, enabled); }

void GameSave::upgradeQuestLevel() {
    m_questLevel = clampToInt(m_questLevel + 1LL);
    setIntForKey(QUEST_LEVEL, m_questLevel);
}

void GameSave::upgradeQuestGroup() {
    // Group, level, launch count and quest flags are saved together, so a stop midway cannot store
    // a new group with the old group's achievements.
    const Batch batch;
    // After the last group the count starts again at 1 and the quest level rises by one.
    if (m_questGroup >= QUEST_GROUP_COUNT) {
        m_questGroup = 1;
        upgradeQuestLevel();
    } else {
        ++m_questGroup;
    }
    setIntForKey(QUEST_GROUP, m_questGroup);
    clearPerfectLaunchCount();
    setQuestOneAchieved(false);
    setQuestTwoAchieved(false);
    setQuestThreeAchieved(false);
}

bool GameSave::isQuestOneAchieved() const { return getBoolForKey(QUEST_ONE, false); }

bool GameSave::isQuestTwoAchieved() const { return getBoolForKey(QUEST_TWO, false); }

bool GameSave::isQuestThreeAchieved() const { return getBoolForKey(QUEST_THREE, false); }

void GameSave::setQuestOneAchieved(bool achieved) { setBoolForKey(QUEST_ONE, achieved); }

void GameSave::setQuestTwoAchieved(bool achieved) { setBoolForKey(QUEST_TWO, achieved); }

void GameSave::setQuestThreeAchieved(bool achieved) { setBoolForKey(QUEST_THREE, achieved); }

void GameSave::increasePerfectLaunchCount() {
    // Launches count only while quest group 1 is active; upgradeQuestGroup() resets the count at
    // each change of group.
    if (m_questGroup != 1) return;
    m_perfectLaunchCount = clampToInt(m_perfectLaunchCount + 1LL);
    savePerfectLaunchCount();
}

void GameSave::savePerfectLaunchCount() { setIntForKey(PERFECT_LAUNCH, m_perfectLaunchCount); }

void GameSave::clearPerfectLaunchCount() {
    m_perfectLaunchCount = 0;
    savePerfectLaunchCount();
}

void GameSave::finishTutorial() {
    // The field is set as well because only initSave() copies the stored flag into it.
    m_tutorialShowed = true;
    setBoolForKey(TUTORIAL, true);
}
