/*
 * Stores typed preferences in an SQLite file, and in a database in memory when the file cannot be
 * used. The constructor takes the directory's lock and then opens the file: openAt checks the
 * contents before prepare changes anything, a damaged file is set aside by recover, and other
 * failures leave the files alone. The getters go through read and the setters through setValues
 * and upsert, sharing two prepared statements. Those statements are null whenever no database is
 * open, and reads and writes test for that.
 */
#include "desktop/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <utility>
#include <variant>
#include <vector>

#include "common/SaveMessages.h"

namespace fs = std::filesystem;

namespace {

// The table as SQLite keeps its text in the schema: the only object a preferences file may hold.
constexpr const char* TABLE =
    "CREATE TABLE preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// SQLite leaves IF NOT EXISTS out of the text it stores, so the rest must match TABLE word for
// word. If only one of the two changed, a file made here would count as foreign at the next open.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// The first column joins type and name, such as "table preferences", the form findForeignObject
// compares with.
constexpr const char* SCHEMA_OBJECTS = "SELECT type || ' ' || name, sql FROM sqlite_schema";
// The type is part of the condition: a key saved as an int finds no row when read as a bool, and
// the caller gets its default.
constexpr const char* READ_VALUE = "SELECT value FROM preferences WHERE key = ?1 AND type = ?2";
// A single statement in autocommit mode: every write is one transaction of its own.
constexpr const char* WRITE_VALUE =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// A real write at open, so a file that can be read but not written is found before play starts.
constexpr const char* WRITE_PROBE = "PRAGMA user_version = 1";
// How long SQLite keeps trying a locked database before it returns a busy error.
constexpr int BUSY_TIMEOUT_MS = 2000;

// These names are stored in the type column, so changing one would hide the values already saved
// under it.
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

// Appends to the name itself; the path's / operator would add a new component.
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// Looks at the link itself and does not follow it, so a dangling link counts as present and its
// name is not taken for free. A path whose status cannot be read counts as absent.
bool isPresent(const fs::path& path) {
    std::error_code ignored;
    const fs::file_type type = fs::symlink_status(path, ignored).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

// The database goes last: its write-ahead log and index go with it, or a fresh database would
// replay them.
constexpr const char* DATABASE_FILES[] = {"-wal", "-shm", ""};

// Moves every file of the database at `from` to the same names at `to`; on a failure the files
// already moved go back and the error is returned.
std::error_code moveDatabaseFiles(const fs::path& from, const fs::path& to) {
    std::vector<const char*> moved;
    for (const char* suffix : DATABASE_FILES) {
        // The two side files are often absent, which is no error.
        if (!isPresent(withSuffix(from, suffix))) continue;
        std::error_code error;
        fs::rename(withSuffix(from, suffix), withSuffix(to, suffix), error);
        if (error) {
            std::error_code ignored;
            // Goes back in reverse order: if the database itself cannot be moved, the index
            // returns first and then the log. The caller gets the error that stopped the move, not
            // one from this loop.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                fs::rename(withSuffix(to, *it), withSuffix(from, *it), ignored);
            return error;
        }
        moved.push_back(suffix);
    }
    return {};
}

// The time stamp has a resolution of one second, so a second file set aside within it gets "-2",
// the next "-3". The log's name is tested too, since renaming onto a leftover one would replace
// it.
fs::path freeAsideName(const fs::path& path) {
    fs::path aside = withSuffix(path, ".damaged-" + utcTimestamp());
    for (int n = 2; isPresent(aside) || isPresent(withSuffix(aside, "-wal")); ++n) {
        aside = withSuffix(path, ".damaged-" + utcTimestamp() + "-" + std::to_string(n));
    }
    return aside;
}

// Collects the first column of every row a statement returns.
int collectRows(void* rows, int columns, char** values, char**) {
    // A null column becomes an empty string. Returning 0 tells SQLite to go on; another value
    // would abort the statement.
    if (columns > 0) static_cast<std::vector<std::string>*>(rows)->push_back(values[0] ? values[0] : "");
    return 0;
}

// The first schema object that is not the preferences table, as "type name"; empty if none.
int findForeignObject(void* foreign, int, char** values, char**) {
    auto& found = *static_cast<std::string*>(foreign);
    // Name and definition must both match, so a table called preferences with other columns is
    // foreign as well. Either value may be null, hence the tests before strcmp.
    const bool ours = values[0] && values[1] && std::strcmp(values[0], "table preferences") == 0 &&
                      std::strcmp(values[1], TABLE) == 0;
    if (!ours && found.empty()) found = values[0] ? values[0] : "an unnamed object";
    return 0;
}

// Extended result codes keep the primary code in their low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Indexed by the variant's active alternative, so the order here has to follow the order of the
// variant's types.
const char* typeOf(const PreferenceValue::Value& value) {
    static constexpr const char* TYPES[] = {BOOL_TYPE, INT_TYPE, FLOAT_TYPE, STRING_TYPE};
    return TYPES[value.index()];
}

// One overload for each type the variant holds. Strings are bound as blobs with their length, so
// embedded zero bytes survive, and SQLITE_TRANSIENT makes SQLite take its own copy. A float widens
// to double without loss and comes back the same.
int bindValue(sqlite3_stmt* statement, int column, const PreferenceValue::Value& value) {
    struct Binder {
        sqlite3_stmt* s;
        int c;
        int operator()(bool v) const { return sqlite3_bind_int(s, c, v ? 1 : 0); }
        int operator()(int v) const { return sqlite3_bind_int(s, c, v); }
        int operator()(float v) const { return sqlite3_bind_double(s, c, v); }
        int operator()(const std::string& v) const {
            return sqlite3_bind_blob(s, c, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
    };
    return std::visit(Binder{statement, column}, value);
}

}  // namespace

// The lock is taken while the arguments are evaluated, before the other constructor starts and
// touches the database.
SqlitePreferenceStore::SqlitePreferenceStore(const fs::path& directory, Reporter report)
    : SqlitePreferenceStore(directory, DirectoryLock::take(directory), std::move(report)) {}

// An empty reporter is replaced by one that does nothing, so m_report can be called without a
// test. open runs in the body because it needs the path, the reporter and the lock set.
SqlitePreferenceStore::SqlitePreferenceStore(const fs::path& directory, DirectoryLock lock, Reporter report)
    : m_path(directory / FILE_NAME),
      m_report(report ? std::move(report) : [](const std::string&) {}),
      m_lock(std::move(lock)) {
    open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { close(); }

// The statements go before the connection, which SQLite refuses to close while any remain. Null
// pointers are accepted, so this may be called again or after a partial open.
void SqlitePreferenceStore::close() {
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_write);
    sqlite3_close(m_db);
    m_read = m_write = nullptr;
    m_db = nullptr;
}

void SqlitePreferenceStore::open() {
    // Stays like this when the lock is not held, and the file is then not opened for writing.
    OpenResult result = OpenResult::UNUSABLE;
    if (!m_lock.isHeld()) {
        reportUnlocked();
    } else {
        std::string reason;
        result = openAt(m_path.string(), reason);
        // If recovery fails, `result` is still DAMAGED, so the database in memory starts without
        // values from the file.
        if (result == OpenResult::DAMAGED) {
            m_persistent = recover(reason);
        } else if (result == OpenResult::OPENED) {
            m_persistent = true;
        } else {
            m_report("the saved preferences " + m_path.string() + " cannot be " +
                     (result == OpenResult::UNWRITABLE ? "written" : "opened") + " (" + reason +
                     "); the files are left as they are" + UNSAVED);
        }
    }
    // Another game's file is sound and readable; so is one that only cannot be written.
    if (!m_persistent) openInMemory(m_lock.isInUse() || result == OpenResult::UNWRITABLE);
}

// Another running game gets its own message; any other trouble with the lock is reported in the
// lock's words.
void SqlitePreferenceStore::reportUnlocked() {
    if (m_lock.isInUse()) {
        m_report(preferencesInUseMessage(m_path.string()));
    } else {
        m_report(m_lock.problem() + UNSAVED);
    }
}

// Tries to start afresh without losing the old file: move it aside, create a new one in its place,
// and undo both if that fails. True only when the new file is open and will keep what is saved.
bool SqlitePreferenceStore::recover(const std::string& reason) {
    const std::string what = "the saved preferences " + m_path.string() + " cannot be read (" + reason + ")";
    const fs::path aside = freeAsideName(m_path);
    // openAt has already closed its connection after the failure, so this object holds no handle
    // on the files being renamed.
    if (const std::error_code error = moveDatabaseFiles(m_path, aside)) {
        m_report(what + " nor moved aside (" + error.message() + "); the file is left untouched" + UNSAVED);
        return false;
    }
    std::string retry;
    // The path is free now, so this creates an empty database there.
    if (openAt(m_path.string(), retry) == OpenResult::OPENED) {
        m_report(what + "; the file was kept as " + aside.string() + " and the game starts with defaults");
        return true;
    }
    // What the failed retry made goes, and the player's file comes back to its place.
    close();
    std::error_code ignored;
    for (const char* suffix : DATABASE_FILES) fs::remove(withSuffix(m_path, suffix), ignored);
    // If the way back fails too, the data stays under the aside name and the message gives it.
    const std::error_code error = moveDatabaseFiles(aside, m_path);
    m_report(what + " and a new one cannot be made (" + retry + "); " +
             (error ? "the file was kept as " + aside.string() : std::string("the file is left untouched")) +
             UNSAVED);
    return false;
}

// Goes through openAt like the file does, so the same table and statements exist and the getters
// and setters need no special case. If even this fails the statements stay null: reads give
// defaults and saves return false.
void SqlitePreferenceStore::openInMemory(bool keepReadableValues) {
    std::string reason;
    if (openAt(":memory:", reason) != OpenResult::OPENED) {
        m_report("cannot keep preferences even in memory: " + reason);
        return;
    }
    if (keepReadableValues) copySavedValues();
}

// The saved values still show in a run that cannot keep anything.
void SqlitePreferenceStore::copySavedValues() {
    sqlite3* file = nullptr;
    sqlite3_stmt* saved = nullptr;
    // Read-only, so the file is neither created nor changed. If opening or preparing fails,
    // `saved` stays null and the loop is skipped.
    if (sqlite3_open_v2(m_path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_prepare_v2(file, "SELECT key, type, value FROM preferences", -1, &saved, nullptr);
    while (saved && sqlite3_step(saved) == SQLITE_ROW) {
        // Result columns count from 0 and parameters from 1, so column 0, the key, goes to ?1. The
        // values are passed on in their stored form, without conversion.
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(m_write, column + 1, sqlite3_column_value(saved, column));
        sqlite3_step(m_write);
        // A statement has to be reset before new values can be bound for the next row.
        sqlite3_reset(m_write);
    }
    sqlite3_finalize(saved);
    // A handle may exist even after a failed open, and it has to be closed as well.
    sqlite3_close(file);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::openAt(const std::string& location,
                                                                std::string& reason) {
    // Lets go of any earlier connection first. On return either the connection and both statements
    // are ready, or all three are null.
    close();
    const int rc =
        sqlite3_open_v2(location.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = OpenResult::UNUSABLE;
    if (rc != SQLITE_OK) {
        // There is no handle when SQLite could not allocate one, so the text then comes from the
        // code alone.
        reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        result = isDamage(rc) ? OpenResult::DAMAGED : OpenResult::UNUSABLE;
    } else {
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        // Opening reads little of the file, so damage usually shows only in this check.
        result = checkContents(reason);
        if (result == OpenResult::OPENED) result = prepare(reason);
    }
    // `reason` already holds a copy of the message, which belongs to the connection closed here.
    if (result != OpenResult::OPENED) close();
    return result;
}

// Nothing is changed in the file before it has proved to be a sound preferences database.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::checkContents(std::string& reason) {
    // Whatever the file's schema holds is never run on the game's behalf.
    int rc = sqlite3_exec(m_db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    // The full check: a quick one misses an index out of step with its table, and with it every
    // later write of an indexed row would fail. The file is small, so the time is not felt.
    std::vector<std::string> check;
    // A sound database returns the single row "ok", a broken one a row for each problem. Each step
    // runs only while `rc` is still SQLITE_OK.
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "PRAGMA integrity_check", collectRows, &check, nullptr);
    std::string foreign;
    if (rc == SQLITE_OK && !check.empty() && check.front() == "ok")
        rc = sqlite3_exec(m_db, SCHEMA_OBJECTS, findForeignObject, &foreign, nullptr);
    // A failed call is not proof of damage: a locked file, for instance, ends as UNUSABLE and is
    // not moved aside.
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(m_db);
        return isDamage(rc) ? OpenResult::DAMAGED : OpenResult::UNUSABLE;
    }
    if (check.empty() || check.front() != "ok") {
        reason = "damaged: " + (check.empty() ? std::string("no integrity result") : check.front());
        return OpenResult::DAMAGED;
    }
    // A new, empty file holds no objects at all, so it passes and gets its table in prepare.
    if (!foreign.empty()) {
        reason = "not the game's preferences: it holds " + foreign;
        return OpenResult::DAMAGED;
    }
    return OpenResult::OPENED;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::prepare(std::string& reason) {
    // A database in memory cannot use a write-ahead log; it keeps its own mode and the statement
    // still succeeds.
    int rc = sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    // With the write-ahead log, FULL syncs the log at every commit, so a saved value outlasts a
    // power cut.
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, SCHEMA, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, WRITE_PROBE, nullptr, nullptr, nullptr);
    // Both statements are compiled against the table, so it must have been created by now.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, READ_VALUE, -1, &m_read, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(m_db, WRITE_VALUE, -1, &m_write, nullptr);
    if (rc == SQLITE_OK) return OpenResult::OPENED;
    reason = sqlite3_errmsg(m_db);
    // The contents were readable a moment ago, so a failure other than damage counts as
    // UNWRITABLE, which lets open copy the values into memory.
    return isDamage(rc) ? OpenResult::DAMAGED : OpenResult::UNWRITABLE;
}

template <typename T, typename Extract>
T SqlitePreferenceStore::read(const std::string& key, const char* type, T defaultValue, Extract extract) {
    // The default comes back when no database is open, and below also when there is no matching
    // row, the value is null or the step fails.
    if (!m_read) return defaultValue;
    sqlite3_bind_text(m_read, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // SQLITE_STATIC makes no copy; the type names are constants that live as long as the program.
    sqlite3_bind_text(m_read, 2, type, -1, SQLITE_STATIC);
    T value = defaultValue;
    if (sqlite3_step(m_read) == SQLITE_ROW && sqlite3_column_type(m_read, 0) != SQLITE_NULL) {
        value = extract(m_read, defaultValue);
    }
    // A statement left on a row would hold its read transaction open.
    sqlite3_reset(m_read);
    return value;
}

// Inserts or replaces one value. A finished write returns SQLITE_DONE, which is turned into
// SQLITE_OK so that setValues can chain its steps on one code.
int SqlitePreferenceStore::upsert(const PreferenceValue& value) {
    sqlite3_bind_text(m_write, 1, value.key.data(), static_cast<int>(value.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_write, 2, typeOf(value.value), -1, SQLITE_STATIC);
    int rc = bindValue(m_write, 3, value.value);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_write);
    // Done on failure too, or the next call could not bind its values.
    sqlite3_reset(m_write);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Saves all the values or none: if the third of three fails, the first two are rolled back. True
// means the open database took them, which may be the one in memory. An empty batch succeeds
// whenever a database is open.
bool SqlitePreferenceStore::setValues(const PreferenceBatch& values) {
    if (!m_write || values.empty()) return m_write != nullptr;
    // One value is a transaction of its own already.
    const bool several = values.size() > 1;
    // IMMEDIATE asks for the write lock at once, so a busy database is noticed before the first
    // value is written.
    int rc = several ? sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (auto value = values.begin(); rc == SQLITE_OK && value != values.end(); ++value) rc = upsert(*value);
    if (rc == SQLITE_OK && several) rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    const bool saved = rc == SQLITE_OK;
    // Once for each spell of failures, not once for every coin picked up while the disk is full.
    if (!saved && !m_failing)
        m_report("cannot save \"" + values.front().key + "\"" +
                 (several ? " and the values saved with it" : "") + " in " + m_path.string() + ": " +
                 sqlite3_errmsg(m_db));
    // Some errors end the transaction by themselves, and a ROLLBACK would then fail, so it is sent
    // only while one is open. It comes after the report because it would replace the message
    // sqlite3_errmsg returns.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // One success ends the spell, and the next failure is reported again.
    m_failing = !saved;
    return saved;
}

bool SqlitePreferenceStore::getBool(const std::string& key, bool defaultValue) {
    return read(key, BOOL_TYPE, defaultValue,
                [](sqlite3_stmt* s, bool) { return sqlite3_column_int64(s, 0) != 0; });
}

int SqlitePreferenceStore::getInt(const std::string& key, int defaultValue) {
    // SQLite holds 64-bit integers. A stored value outside the range of int gives the default and
    // is not cut down to its low bits.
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
        // An empty blob comes back as a null pointer, which std::string must not be given. The
        // length is asked for separately, as the bytes may contain zeros.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    });
}

// A batch of one, like the other setters, so failures are reported and remembered in one place.
bool SqlitePreferenceStore::setBool(const std::string& key, bool value) { return setValues({{key, value}}); }

bool SqlitePreferenceStore::setInt(const std::string& key, int value) { return setValues({{key, value}}); }

bool SqlitePreferenceStore::setFloat(const std::string& key, float value) {
    return setValues({{key, value}});
}

bool SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    return setValues({{key, value}});
}
