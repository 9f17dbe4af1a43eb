/*
 * Keeps named 32-bit values in a small SQLite table and goes on working when the file cannot be
 * used. Open tries the file, moves it aside and tries once more if it is damaged, and otherwise
 * falls back to a MemoryStore. Database holds the connection with its prepared statements and
 * reports results; SqliteStore decides what to log and what to keep. Values that could not be
 * written live in unsaved_, which is looked up before the file because it is newer. Once database_
 * is gone, after a clear that failed, unsaved_ is the whole store.
 */
#include "platform/desktop/SqliteStore.h"

#include <sqlite3.h>

#include <ctime>   // the time stamp of a file moved aside
#include <limits>
#include <system_error>
#include <utility>

#include "platform/storage/MemoryStore.h"
#include "platform/system/Log.h"

namespace ws {
namespace fs = std::filesystem;
namespace {

// Long enough to ride out a second copy of the game finishing a write, short enough not to stall a frame for long.
constexpr int BusyTimeoutMs = 1000;

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a statement when a call is done with it, so its bound key never outlives the call.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // The reset also ends the read that a SELECT stopped on a row keeps open; without it the
    // connection would hold its lock between calls.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so the key must stay alive
// until the bindings are cleared. Callers declare a StatementUse first, which sees to that on each
// return.
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // A null pointer would bind SQL NULL; the empty key is still text.
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// SQLite's integrity report spans several lines; the log gets one.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// Appended with += because / would start a new path element: saves.db and -wal must give
// saves.db-wal.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// SQLite finds these by the database's own name plus the suffix, so they have to be moved with it
// and keep that pattern.
constexpr const char* Companions[] = {"-wal", "-shm"};

// Moves `file` and its companions aside under a name not yet taken; the aside path, or the reason it failed.
std::pair<std::optional<fs::path>, std::string> MoveAside(const fs::path& file) {
    const std::string base = ".corrupt-" + TimeStamp();
    fs::path aside = WithSuffix(file, base);
    // All three names are tested, since a rename could replace a file already there. The stamp is
    // to the second; the next name tried within that second ends in -2.
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")) || Exists(WithSuffix(aside, "-shm")); ++n) {
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    }
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return {std::nullopt, "cannot move it aside: " + error.message()};
    for (const char* companion : Companions) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, companion), error);
        // Counts as a failure although the database has moved: a new one at the old name would
        // meet the journal left behind and could take it for its own.
        if (error) {
            return {std::nullopt, "moved it to " + Quoted(aside) + " but cannot move " + Quoted(from) + ": " +
                                      error.message()};
        }
    }
    return {aside, {}};
}

std::unique_ptr<KeyValueStore> InMemory(const fs::path& file, const std::string& reason) {
    Log::Warning("saved values: cannot use " + Quoted(file) + " (" + OneLine(reason) +
                 "); keeping them in memory for this session and leaving the file as it is");
    return std::make_unique<MemoryStore>();
}

}  // namespace

class SqliteStore::Database {
public:
    // Corrupt lets SqliteStore::Open move the file aside; Unusable, such as a lock or a full disk,
    // leaves it where it is, as its values may be fine.
    enum class Fault { None, Corrupt, Unusable };
    // A successful Open has a database and Fault::None. Check reports success with None and no
    // database, so its caller must test the fault.
    struct Opening {
        std::unique_ptr<Database> database;
        Fault fault = Fault::None;
        std::string reason;
    };
    enum class Outcome { Found, Absent, Failed, NotAnInt32 };
    struct Lookup {
        Outcome outcome;
        int32_t value = 0;
    };

    static Opening Open(const fs::path& file) {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connection db(raw);  // SQLite hands back a handle to close even when opening fails
        if (opened != SQLITE_OK) return Failure(db.get(), opened);
        // SQLite may open a write-protected file for reading alone and still report success, so
        // this is asked separately.
        if (sqlite3_db_readonly(db.get(), "main") == 1) return {nullptr, Fault::Unusable, "it is read-only"};
        sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
        // Until the file is known to be sound, closing must not fold its journal back into it.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Damage is looked for before anything is written, so a file moved aside is exactly as it was found.
        if (Opening damaged = Check(db.get()); damaged.fault != Fault::None) return damaged;
        const int created = sqlite3_exec(db.get(),
                                         "CREATE TABLE IF NOT EXISTS saved_values "
                                         "(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
                                         nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) return Failure(db.get(), created);

        auto database = std::unique_ptr<Database>(new Database(std::move(db)));
        // Preparing needs the table to exist, so it follows the CREATE. The && stops at the first
        // failure, which keeps error() about that statement.
        const bool prepared = database->Prepare(database->get_, "SELECT value FROM saved_values WHERE key = ?1") &&
                              database->Prepare(database->set_,
                                                "INSERT OR REPLACE INTO saved_values (key, value) VALUES (?1, ?2)") &&
                              database->Prepare(database->deleteAll_, "DELETE FROM saved_values");
        // The table exists but with other columns: not a file of ours we can read.
        if (!prepared) return {nullptr, Fault::Corrupt, database->error()};

        // Switching to WAL writes to the file, so it waits until the checks have passed. FULL
        // syncs the log on each commit, so that a stored value can outlast a power cut.
        for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            const int rc = sqlite3_exec(database->db_.get(), setup, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Failure(database->db_.get(), rc);
        }
        sqlite3_db_config(database->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {std::move(database), Fault::None, {}};
    }

    Lookup Get(std::string_view key) {
        const StatementUse use(get_.get());
        BindKey(get_.get(), key);
        const int rc = sqlite3_step(get_.get());
        if (rc == SQLITE_DONE) return {Outcome::Absent};
        if (rc != SQLITE_ROW) return {Outcome::Failed};
        const sqlite3_int64 value = sqlite3_column_int64(get_.get(), 0);
        // SQLite's column types are loose: the column may hold text, or an integer of 64 bits.
        // 2147483648, one above the largest int32_t, is refused here rather than changed by the
        // cast.
        if (sqlite3_column_type(get_.get(), 0) != SQLITE_INTEGER || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return {Outcome::NotAnInt32};
        }
        return {Outcome::Found, static_cast<int32_t>(value)};
    }

    bool Set(std::string_view key, int32_t value) {
        const StatementUse use(set_.get());
        BindKey(set_.get(), key);
        sqlite3_bind_int(set_.get(), 2, value);
        // Outside an explicit transaction the statement commits by itself, so SQLITE_DONE means
        // the value is stored.
        return sqlite3_step(set_.get()) == SQLITE_DONE;
    }

    bool DeleteAll() {
        const StatementUse use(deleteAll_.get());
        return sqlite3_step(deleteAll_.get()) == SQLITE_DONE;
    }

    std::string error() const { return sqlite3_errmsg(db_.get()); }

private:
    explicit Database(Connection db) : db_(std::move(db)) {}

    static Opening Failure(sqlite3* db, int rc) {
        // The low byte of an extended code is the primary one: 267 & 0xff is 11, SQLITE_CORRUPT.
        // db is null when SQLite could not allocate a handle, and the text then comes from the
        // code alone.
        const int primary = rc & 0xff;
        const Fault fault = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Fault::Corrupt : Fault::Unusable;
        return {nullptr, fault, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    }

    // The file is small, so a full structural check at start costs little and catches damage a lookup would hit later.
    static Opening Check(sqlite3* db) {
        sqlite3_stmt* raw = nullptr;
        const int prepared = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
        const Statement check(raw);
        if (prepared != SQLITE_OK) return Failure(db, prepared);
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Failure(db, rc);
        // A sound file gives the single row ok; otherwise the first row describes the damage. The
        // text belongs to the statement and is copied into the result before check finalizes it.
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            return {nullptr, Fault::Corrupt, verdict ? verdict : "the integrity check gave no answer"};
        }
        return {};
    }

    bool Prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }

    // Declared first so that it closes after the statements are finalized.
    Connection db_;
    Statement get_;
    Statement set_;
    Statement deleteAll_;
};

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& file) {
    std::error_code error;
    // A bare file name has an empty parent, which create_directories would reject.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) return InMemory(file, "cannot create its folder: " + error.message());
    }
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return InMemory(file, "it is not a regular file");

    Database::Opening opening = Database::Open(file);
    if (opening.fault == Database::Fault::Corrupt) {
        // The failed attempt has closed its connection by now, so nothing here still has the files
        // open when they are renamed.
        const auto [aside, why] = MoveAside(file);
        if (!aside) return InMemory(file, "it is corrupt (" + opening.reason + ") and " + why);
        Log::Warning("saved values: " + Quoted(file) + " is corrupt (" + OneLine(opening.reason) + "); moved it to " +
                     Quoted(*aside) + " and started afresh");
        // Tried once more and no further: if the new file fails as well, for whatever reason, the
        // next line falls back to memory.
        opening = Database::Open(file);
    }
    if (!opening.database) return InMemory(file, opening.reason);
    return std::unique_ptr<KeyValueStore>(new SqliteStore(file, std::move(opening.database)));
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Database> database)
    : file_(std::move(file)), database_(std::move(database)) {}

SqliteStore::~SqliteStore() = default;

std::optional<int32_t> SqliteStore::Find(std::string_view key) {
    if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) return kept->second;
    if (!database_) return std::nullopt;
    const Database::Lookup lookup = database_->Get(key);
    switch (lookup.outcome) {
        case Database::Outcome::Found: return lookup.value;
        case Database::Outcome::Absent: return std::nullopt;
        case Database::Outcome::Failed:
            // Logged once per store, as a failing disk would otherwise add a line for each lookup.
            if (!readFailureLogged_) {
                Log::Error("saved values: cannot read " + Quoted(file_) + " (" + database_->error() +
                           "); using defaults for what cannot be read");
                readFailureLogged_ = true;
            }
            return std::nullopt;
        case Database::Outcome::NotAnInt32:
            if (!badValueLogged_) {
                Log::Warning("saved values: " + Quoted(file_) + " holds a value for '" + std::string(key) +
                             "' that is not a 32-bit integer; using the default");
                badValueLogged_ = true;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// A failed read or an unfit value looks the same as a missing key here, so the default covers all
// three.
int32_t SqliteStore::Get(std::string_view key, int32_t defaultValue) { return Find(key).value_or(defaultValue); }

bool SqliteStore::Has(std::string_view key) { return Find(key).has_value(); }

void SqliteStore::Set(std::string_view key, int32_t value) {
    if (database_ && database_->Set(key, value)) {
        // An older value kept from a failed write must go, or Find would prefer it: after 5 failed
        // and 7 was stored, it would still answer 5.
        if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) unsaved_.erase(kept);
        return;
    }
    if (database_ && !writeFailureLogged_) {
        Log::Error("saved values: cannot write to " + Quoted(file_) + " (" + database_->error() +
                   "); what cannot be written is kept in memory and lost when the game closes");
        writeFailureLogged_ = true;
    }
    const auto kept = unsaved_.find(key);
    if (kept == unsaved_.end()) {
        unsaved_.emplace(std::string(key), value);
    } else {
        kept->second = value;
    }
}

void SqliteStore::DeleteAll() {
    unsaved_.clear();
    if (!database_ || database_->DeleteAll()) return;
    // The old values would show through again, so the file is given up and the session goes on in memory, empty.
    Log::Error("saved values: cannot clear " + Quoted(file_) + " (" + database_->error() +
               "); keeping values in memory for the rest of this session");
    // Comes after the message, which still reads database_->error(). From here on Find and Set use
    // unsaved_ alone.
    database_.reset();
}

}  // namespace ws
