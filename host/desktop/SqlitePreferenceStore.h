#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/PreferenceBatch.h"
#include "desktop/DirectoryLock.h"

struct sqlite3;
struct sqlite3_stmt;

// The desktop's key/value store: one SQLite database in the data directory, each write its own
// committed transaction, so a value survives a crash the instant after it was set.
//
// One game at a time owns the directory, through its DirectoryLock held for the life of the store.
// A file that proves damaged (not a database, corrupt, failing its integrity check, or holding
// anything but the preferences table) is renamed aside, never overwritten, and a fresh database is
// started. Any other trouble (the directory in use by another game, a full disk, a file that cannot
// be opened or written) leaves every file as it is, and the values last for this run only: read from
// the file once, when it can be read, and kept in memory. Each of these is reported once through
// `report`.
class SqlitePreferenceStore {
  public:
    using Reporter = std::function<void(const std::string&)>;

    static constexpr const char* FILE_NAME = "preferences.db";

    // Takes the directory's lock itself.
    SqlitePreferenceStore(const std::filesystem::path& directory, Reporter report);
    // With the lock the caller took, held or not.
    SqlitePreferenceStore(const std::filesystem::path& directory, DirectoryLock lock, Reporter report);
    ~SqlitePreferenceStore();
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // False when the values are kept in memory only.
    bool isPersistent() const { return m_persistent; }
    // True when another running game held the directory's lock at start.
    bool isInUseByAnotherGame() const { return m_lock.isInUse(); }

    // A key stored under another type reads as absent.
    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    float getFloat(const std::string& key, float defaultValue);
    std::string getString(const std::string& key, const std::string& defaultValue);

    // False when the value could not be stored; the first of a spell of failures is reported.
    bool setBool(const std::string& key, bool value);
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    // In one transaction: all of them are stored, or none.
    bool setValues(const PreferenceBatch& values);

  private:
    // DAMAGED files are moved aside; UNUSABLE and UNWRITABLE ones are left alone.
    enum class OpenResult { OPENED, DAMAGED, UNUSABLE, UNWRITABLE };

    void open();
    void reportUnlocked();
    // Keeps a damaged file aside and starts a fresh one; false when values stay in memory.
    bool recover(const std::string& reason);
    OpenResult openAt(const std::string& location, std::string& reason);
    OpenResult checkContents(std::string& reason);
    OpenResult prepare(std::string& reason);
    void openInMemory(bool keepReadableValues);
    void copySavedValues();
    void close();

    template <typename T, typename Extract>
    T read(const std::string& key, const char* type, T defaultValue, Extract extract);
    int upsert(const PreferenceValue& value);

    std::filesystem::path m_path;
    Reporter m_report;
    DirectoryLock m_lock;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_write = nullptr;
    bool m_persistent = false;
    bool m_failing = false;
};
