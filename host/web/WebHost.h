#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/LocalHost.h"
#include "common/XmlPreferenceStore.h"

// The host of the game in a browser page: the preferences in an XML file of the page's saves
// directory, which the browser keeps in its own storage; the pages, the advertising and the
// purchases as on the desktop.
class WebHost : public LocalHost {
  public:
    // `written` is called after every write, to hand the file on to the browser's storage. A host
    // whose saves another tab holds reads them and keeps its changes in memory.
    WebHost(const std::filesystem::path& savesDirectory, XmlPreferenceStore::Access access, Log log,
            std::function<void()> written);

    XmlPreferenceStore& preferences() { return m_preferences; }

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
    XmlPreferenceStore m_preferences;
};
