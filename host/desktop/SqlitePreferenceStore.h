#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The desktop's key/value store: one SQLite database in the data directory, each write its own
// committed transaction, so a value survives a crash the instant after it was set.
//
// A file that cannot be opened or is damaged is renamed aside (never overwritten) and a fresh
// database is started; if none can be made, values last for this run only. Each of these is
// reported once through `report`.
class SqlitePreferenceStore {
  public:
    using Reporter = std::function<void(const std::string&)>;

    static constexpr const char* FILE_NAME = "preferences.db";

    SqlitePreferenceStore(const std::filesystem::path& directory, Reporter report);
    ~SqlitePreferenceStore();
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // False when the values are kept in memory only.
    bool isPersistent() const { return m_persistent; }

    // A key stored under another type reads as absent.
    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    float getFloat(const std::string& key, float defaultValue);
    std::string getString(const std::string& key, const std::string& defaultValue);

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

  private:
    enum class OpenResult { OPENED, DAMAGED, IN_USE, FAILED };

    void open();
    // Keeps an unreadable file aside and starts a fresh one; false when values stay in memory.
    bool recover(OpenResult result, const std::string& reason);
    OpenResult openAt(const std::string& location, std::string& reason);
    std::filesystem::path moveAside(std::string& reason) const;
    void openInMemory();
    void close();

    template <typename T, typename Extract>
    T read(const std::string& key, const char* type, T defaultValue, Extract extract);
    void write(const std::string& key, const char* type, const std::function<int(sqlite3_stmt*)>& bindValue);

    std::filesystem::path m_path;
    Reporter m_report;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_write = nullptr;
    bool m_persistent = false;
};
