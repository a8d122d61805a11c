#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/PreferenceBatch.h"

// A key/value store kept in one XML file in the format of a phone's shared preferences:
// <map><int name="Coins" value="120"/><string name="Name">text</string>...</map>. Every write
// rewrites the file whole (a temporary file renamed over it), so the file holds the old values or
// the new ones, never a part; then `written` is called, for a host that copies its files further
// (the browser's storage).
//
// A file that proves damaged (not XML, or holding anything but typed values) is renamed aside and
// the game starts with defaults. A store opened read-only (another running game holds the file), or
// whose file cannot be read or written, keeps its values for this run only: the saved ones read
// once, when they can be. Each of these is reported once through `report`.
class XmlPreferenceStore {
  public:
    using Reporter = std::function<void(const std::string&)>;
    enum class Access { READ_WRITE, READ_ONLY };

    static constexpr const char* FILE_NAME = "preferences.xml";

    XmlPreferenceStore(const std::filesystem::path& directory, Access access, Reporter report,
                       std::function<void()> written = {});

    // False when the values are kept in memory only.
    bool isPersistent() const { return m_persistent; }
    const std::filesystem::path& path() const { return m_path; }

    // A key stored under another type reads as absent.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    // All of them are stored, or none; false when none was. The first of a spell of failures is
    // reported.
    bool setValues(const PreferenceBatch& values);

  private:
    using Values = std::map<std::string, PreferenceValue::Value>;

    void load();
    void keepDamagedFileAside(const std::string& reason);
    template <typename T>
    T read(const std::string& key, T defaultValue) const;

    std::filesystem::path m_path;
    Reporter m_report;
    std::function<void()> m_written;
    Values m_values;
    bool m_persistent = false;
    bool m_failing = false;
};

// The values as the file holds them, and back; false with the reason when the text is damaged.
std::string preferencesToXml(const std::map<std::string, PreferenceValue::Value>& values);
bool preferencesFromXml(const std::string& text, std::map<std::string, PreferenceValue::Value>& values,
                        std::string& reason);
