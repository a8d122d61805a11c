#pragma once

#include <filesystem>
#include <string>

#include "common/LocalHost.h"
#include "desktop/SqlitePreferenceStore.h"

// The host of the desktop game: preferences in SQLite under the data directory.
class DesktopHost : public LocalHost {
  public:
    explicit DesktopHost(const std::filesystem::path& dataDirectory, Log log = logToStandardError);
    // With the directory's lock the caller took, held or not.
    DesktopHost(const std::filesystem::path& dataDirectory, DirectoryLock lock, Log log = logToStandardError);

    SqlitePreferenceStore& preferences() { return m_preferences; }

    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntForKey(const std::string& key, int defaultValue) override;
    float getFloatForKey(const std::string& key, float defaultValue) override;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntForKey(const std::string& key, int value) override;
    bool setFloatForKey(const std::string& key, float value) override;
    bool setStringForKey(const std::string& key, const std::string& value) override;
    bool setValuesForKeys(const PreferenceBatch& values) override;

  private:
    SqlitePreferenceStore m_preferences;
};
