#include "desktop/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* READ_VALUE = "SELECT value FROM preferences WHERE key = ?1 AND type = ?2";
// A single statement in autocommit mode: every write is one transaction of its own.
constexpr const char* WRITE_VALUE =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* BOOL_TYPE = "bool";
constexpr const char* INT_TYPE = "int";
constexpr const char* FLOAT_TYPE = "float";
constexpr const char* STRING_TYPE = "string";

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

bool isPresent(const fs::path& path) {
    std::error_code ignored;
    const fs::file_type type = fs::symlink_status(path, ignored).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

// Collects the first column of every row a statement returns.
int collectRows(void* rows, int columns, char** values, char**) {
    if (columns > 0) static_cast<std::vector<std::string>*>(rows)->push_back(values[0] ? values[0] : "");
    return 0;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const fs::path& directory, Reporter report)
    : m_path(directory / FILE_NAME), m_report(report ? std::move(report) : [](const std::string&) {}) {
    open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { close(); }

void SqlitePreferenceStore::close() {
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_write);
    sqlite3_close(m_db);
    m_read = m_write = nullptr;
    m_db = nullptr;
}

void SqlitePreferenceStore::open() {
    std::error_code error;
    fs::create_directories(m_path.parent_path(), error);
    if (error) {
        m_report("cannot create the data directory " + m_path.parent_path().string() + " (" +
                 error.message() + "); progress will not be saved in this run");
    } else {
        std::string reason;
        const OpenResult result = openAt(m_path.string(), reason);
        m_persistent = result == OpenResult::OPENED || recover(result, reason);
    }
    if (!m_persistent) openInMemory();
}

bool SqlitePreferenceStore::recover(OpenResult result, const std::string& reason) {
    const std::string what = "the saved preferences " + m_path.string();
    const std::string unsaved = "; progress will not be saved in this run";
    if (result == OpenResult::IN_USE) {
        m_report(what + " are in use by another running game (" + reason + ")" + unsaved);
        return false;
    }
    if (!isPresent(m_path)) {
        m_report("cannot create " + m_path.string() + " (" + reason + ")" + unsaved);
        return false;
    }
    std::string moveError;
    const fs::path aside = moveAside(moveError);
    if (aside.empty()) {
        m_report(what + " cannot be read (" + reason + ") nor moved aside (" + moveError +
                 "); the file is left untouched" + unsaved);
        return false;
    }
    const std::string kept =
        what + " cannot be read (" + reason + "); the file was kept as " + aside.string();
    std::string retry;
    if (openAt(m_path.string(), retry) != OpenResult::OPENED) {
        m_report(kept + ", a new one cannot be made (" + retry + ")" + unsaved);
        return false;
    }
    m_report(kept + " and the game starts with defaults");
    return true;
}

void SqlitePreferenceStore::openInMemory() {
    std::string reason;
    if (openAt(":memory:", reason) != OpenResult::OPENED)
        m_report("cannot keep preferences even in memory: " + reason);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::openAt(const std::string& location,
                                                                std::string& reason) {
    close();
    int rc = sqlite3_open_v2(location.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::vector<std::string> check;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        rc = sqlite3_exec(m_db, "PRAGMA quick_check", collectRows, &check, nullptr);
    }
    if (rc == SQLITE_OK && (check.empty() || check.front() != "ok")) {
        reason = "damaged: " + (check.empty() ? std::string("no integrity result") : check.front());
        close();
        return OpenResult::DAMAGED;
    }
    // Nothing is changed in the file before it has proved to be a sound preferences database.
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, SCHEMA, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, READ_VALUE, -1, &m_read, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, WRITE_VALUE, -1, &m_write, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenResult::OPENED;

    reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    close();
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::IN_USE;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table of that name with other columns: not our file
            return OpenResult::DAMAGED;
        default:
            return OpenResult::FAILED;
    }
}

// The write-ahead log and its index go with the database, or a fresh database would replay them.
fs::path SqlitePreferenceStore::moveAside(std::string& reason) const {
    fs::path aside = withSuffix(m_path, ".damaged-" + utcTimestamp());
    for (int n = 2; isPresent(aside) || isPresent(withSuffix(aside, "-wal")); ++n) {
        aside = withSuffix(m_path, ".damaged-" + utcTimestamp() + "-" + std::to_string(n));
    }
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path from = withSuffix(m_path, suffix);
        if (!isPresent(from)) continue;
        const fs::path to = withSuffix(aside, suffix);
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            reason = error.message();
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, error);
            return {};
        }
        moved.emplace_back(from, to);
    }
    return aside;
}

template <typename T, typename Extract>
T SqlitePreferenceStore::read(const std::string& key, const char* type, T defaultValue, Extract extract) {
    if (!m_read) return defaultValue;
    sqlite3_bind_text(m_read, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_read, 2, type, -1, SQLITE_STATIC);
    T value = defaultValue;
    if (sqlite3_step(m_read) == SQLITE_ROW && sqlite3_column_type(m_read, 0) != SQLITE_NULL) {
        value = extract(m_read, defaultValue);
    }
    // A statement left on a row would hold its read transaction open.
    sqlite3_reset(m_read);
    return value;
}

void SqlitePreferenceStore::write(const std::string& key, const char* type,
                                  const std::function<int(sqlite3_stmt*)>& bindValue) {
    if (!m_write) return;
    sqlite3_bind_text(m_write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_write, 2, type, -1, SQLITE_STATIC);
    int rc = bindValue(m_write);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_write);
    if (rc != SQLITE_DONE)
        m_report("cannot save \"" + key + "\" in " + m_path.string() + ": " + sqlite3_errmsg(m_db));
    sqlite3_reset(m_write);
}

bool SqlitePreferenceStore::getBool(const std::string& key, bool defaultValue) {
    return read(key, BOOL_TYPE, defaultValue,
                [](sqlite3_stmt* s, bool) { return sqlite3_column_int64(s, 0) != 0; });
}

int SqlitePreferenceStore::getInt(const std::string& key, int defaultValue) {
    return read(key, INT_TYPE, defaultValue, [](sqlite3_stmt* s, int fallback) {
        const sqlite3_int64 value = sqlite3_column_int64(s, 0);
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
    });
}

float SqlitePreferenceStore::getFloat(const std::string& key, float defaultValue) {
    return read(key, FLOAT_TYPE, defaultValue,
                [](sqlite3_stmt* s, float) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& defaultValue) {
    return read(key, STRING_TYPE, defaultValue, [](sqlite3_stmt* s, const std::string&) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
}

void SqlitePreferenceStore::setBool(const std::string& key, bool value) {
    write(key, BOOL_TYPE, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value ? 1 : 0); });
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    write(key, INT_TYPE, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void SqlitePreferenceStore::setFloat(const std::string& key, float value) {
    write(key, FLOAT_TYPE, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    write(key, STRING_TYPE, [&value](sqlite3_stmt* s) {
        return sqlite3_bind_blob(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}
