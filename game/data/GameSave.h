#pragma once

#include "app/PreferenceBatch.h"

// The player's saved progress and settings. Every change is written through to the host's store
// at once; the settings and the quest flags are read from the store on every call.
class GameSave {
  public:
    static constexpr const char* COINS_COUNT = "Coins";
    static constexpr const char* CRYSTAL_COUNT = "Crystal";
    static constexpr const char* HERO_ARMOR = "HeroArmor";
    static constexpr const char* HERO_SWORD = "HeroSword";
    static constexpr const char* HERO_BOOTS = "HeroBoots";
    static constexpr const char* HERO_ROCKET = "HeroRocket";
    static constexpr const char* CRYSTAL_LEVEL = "CrystalLevel";
    static constexpr const char* DISTANCE_RECORD = "DistanceRecord";
    static constexpr const char* QUEST_LEVEL = "QuestLevel";
    static constexpr const char* QUEST_GROUP = "QuestGroup";
    static constexpr const char* PERFECT_LAUNCH = "PerfectLaunch";
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* CONFIG_SOUND_KEY = "Sound";
    static constexpr const char* CONFIG_MUSIC_KEY = "Music";
    static constexpr const char* CONFIG_AD_STATUS_KEY = "AdStatus";
    static constexpr const char* QUEST_ONE = "QuestOne";
    static constexpr const char* QUEST_TWO = "QuestTwo";
    static constexpr const char* QUEST_THREE = "QuestThree";

    static constexpr int ARMOR_MAX_LEVEL = 5;
    static constexpr int SWORD_MAX_LEVEL = 40;
    static constexpr int BOOTS_MAX_LEVEL = 40;
    static constexpr int ROCKET_MAX_LEVEL = 40;
    static constexpr int CRYSTAL_MAX_LEVEL = 10;
    static constexpr int QUEST_GROUP_COUNT = 3;
    // The highest quest level whose every target and reward fits an int.
    static constexpr int MAX_QUEST_LEVEL = 4'294'967;

    static GameSave* getInstance();

    // The changes made while a Batch lives are written together when the outermost one ends: all of
    // them or, if the store cannot take them, none, and the cached values are read back from the
    // store. Reads through the save see the changes at once.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // A value outside its range (a damaged or edited store) is read as its nearest bound, and one
    // log line names every such value; the store keeps it until the game next writes that key.
    void initSave();
    // Whether initSave has run: a total changed before it would be written over the saved one.
    bool isLoaded() const { return m_loaded; }

    int getCoin() const { return m_coins; }
    int getCrystal() const { return m_crystals; }
    // Each returns whether the new total was stored.
    bool increaseCoin(int n);
    bool decreaseCoin(int n);
    bool increaseCrystal(int n);
    bool decreaseCrystal(int n);

    int getHeroArmorLevel() const { return m_armorLevel; }
    int getHeroSwordLevel() const { return m_swordLevel; }
    int getHeroBootsLevel() const { return m_bootsLevel; }
    int getHeroRocketLevel() const { return m_rocketLevel; }
    int getCrystalLevel() const { return m_crystalLevel; }
    void upgradeHeroArmorLevel();
    void upgradeHeroSwordLevel();
    void upgradeHeroBootsLevel();
    void upgradeHeroRocketLevel();
    void upgradeCrystalLevel();

    // The price of going from the current level to the next; 0 where no upgrade is priced.
    int getUpgradeHeroArmorCoin() const;
    int getUpgradeHeroSwordCoin() const;
    int getUpgradeHeroBootsCoin() const;
    int getUpgradeHeroRocketCoin() const;
    int getUpgradeCrystalCoin() const;

    int getHeroArmorSpriteLevel() const { return m_armorLevel; }
    int getHeroSwordSpriteLevel() const;
    int getHeroBootsSpriteLevel() const;
    int getHeroRocketSpriteLevel() const;
    int getCrystalSpriteLevel() const { return 1; }

    float getAddSpeedPlusValue() const;
    // Crystals the continue costs when reviveCount is the run's revive count; at least 1.
    int getCrystalNeedCount(int reviveCount) const;

    int getDistanceRecord() const { return m_distanceRecord; }
    void setDistanceRecord(int meters);

    bool isSoundEnabled() const;
    bool isMusicEnabled() const;
    bool isAdStatusEnabled() const;
    void enableSound(bool enabled);
    void enableMusic(bool enabled);
    void enableAdStatus(bool enabled);

    int getCurrentQuestLevel() const { return m_questLevel; }
    int getCurrentQuestGroup() const { return m_questGroup; }
    void upgradeQuestLevel();
    void upgradeQuestGroup();
    bool isQuestOneAchieved() const;
    bool isQuestTwoAchieved() const;
    bool isQuestThreeAchieved() const;
    void setQuestOneAchieved(bool achieved);
    void setQuestTwoAchieved(bool achieved);
    void setQuestThreeAchieved(bool achieved);

    int getPerfectLaunchCount() const { return m_perfectLaunchCount; }
    void increasePerfectLaunchCount();
    void savePerfectLaunchCount();
    void clearPerfectLaunchCount();

    bool isTutorialShowed() const { return m_tutorialShowed; }
    void finishTutorial();

  private:
    void beginBatch() { ++m_batchDepth; }
    void endBatch();
    bool write(const char* key, PreferenceValue::Value value);
    bool setIntForKey(const char* key, int value);
    bool setBoolForKey(const char* key, bool value);
    bool getBoolForKey(const char* key, bool defaultValue) const;
    bool changeCount(int& count, const char* key, long long delta);
    void upgradeLevel(int& level, const char* key, int price);

    int m_coins = 0;
    int m_crystals = 0;
    int m_armorLevel = 0;
    int m_swordLevel = 0;
    int m_bootsLevel = 0;
    int m_rocketLevel = 0;
    int m_crystalLevel = 0;
    int m_distanceRecord = 0;
    int m_questLevel = 0;
    int m_questGroup = 0;
    int m_perfectLaunchCount = 0;
    bool m_tutorialShowed = false;
    bool m_loaded = false;
    int m_batchDepth = 0;
    PreferenceBatch m_pending;
};
