#pragma once

#include <map>
#include <string>

#include "resources/AssetCatalog.h"

// The texts of the device's language, read once from "Resources.xx/strings.xml".
class LocalizationManager {
  public:
    static constexpr int ENGLISH = 0;
    static constexpr int KOREAN = 1;
    static constexpr int CHINESE = 2;
    static constexpr const auto& LOCALE_DIRS = AssetCatalog::LOCALE_DIRS;

    static LocalizationManager* getInstance();
    // The type of a device language: Chinese ("zh"), Korean ("ko"), every other one English.
    static int typeForLanguage(const std::string& language);

    // The text under the key, valid for the life of the process; "" for a key the file lacks, so a
    // label never receives a null text.
    const char* getLocalizedString(const char* key);
    int getLocalizationType() const { return m_localizationType; }
    bool isLoaded() const { return m_loaded; }
    void loadLocalizationMap();

    // Forgets the texts so the next request reads the file again, for a host that changes the
    // language and for tests.
    void reset();

  private:
    LocalizationManager() = default;
    // False, with one line in the log, when the language's file is missing or malformed.
    bool loadStrings(int type, const char* instead);

    int m_localizationType = ENGLISH;
    bool m_loaded = false;
    std::map<std::string, std::string> m_texts;
};
