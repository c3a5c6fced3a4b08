/*
 * Stores integer and boolean settings by key in an SQLite file, and falls back to an in-memory
 * database when the file cannot be used. Getters go through readValue() and setters through
 * store(), both on statements prepared once by openDatabase(). Transactions nest by counting in
 * depth_: the outermost begin and end reach SQLite, while doomed_ and aborted_ carry a failure
 * from any level to the final commit. Batches of reads are counted apart in readsDepth_ and share
 * one read transaction, which must end before a write, an explicit transaction or a checkpoint.
 */
#include "engine/storage/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kFileName = "settings.sqlite";
// Long enough to ride out another instance's short write; short enough that
// a stuck lock does not freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;

// Keys are blobs, so they compare byte by byte and may hold any bytes. They must be bound as blobs
// too: SQLite never treats a text value as equal to a blob.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key BLOB PRIMARY KEY NOT NULL,"
    " value INTEGER NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";



std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// One use of a cached statement: its bindings and state are cleared on the
// way out, whatever the outcome.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        // A read stops at its first row, so this reset is what finishes the statement and, outside
        // a transaction, releases its read lock.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// SQLite's full integrity check: "ok", or what it found, joined with "; ".
// `rc` is SQLITE_DONE when the check ran to its end.
std::string integrityVerdict(sqlite3* db, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return {};
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    std::string verdict;
    // The loop leaves the code that ended it in rc. An error midway still returns the rows
    // gathered so far, so callers must check rc as well as the text.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!verdict.empty()) verdict += "; ";
        verdict += text ? text : "";
    }
    return verdict;
}

}  // namespace

std::string SqliteSettingsStore::databasePathIn(const std::string& directory) {
    return (fs::path(directory) / kFileName).string();
}

// Tries the file, then a fresh file after moving an unusable one aside, then memory. persistent_
// becomes true just for the two file cases; in memory it stays false, which turns flush() and the
// written hook into no-ops.
SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    // An error here is not reported on its own: without the directory the open below fails and
    // gives the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    OpenFailure failure = openDatabase(path_, error);
    if (failure == OpenFailure::None) {
        persistent_ = true;
        return;
    }
    // A busy database is left where it is, since another instance may be using it; this run then
    // goes to memory.
    if (failure == OpenFailure::Unusable && fs::exists(path_, ec)) {
        std::string aside;
        std::string moveError;
        if (moveAside(aside, moveError)) {
            movedAside_ = aside;
            ENGINE_LOG_ERROR("settings: database '%s' is unusable (%s); moved it to '%s' and starting fresh",
                             path_.c_str(), error.c_str(), aside.c_str());
            failure = openDatabase(path_, error);
            if (failure == OpenFailure::None) {
                persistent_ = true;
                return;
            }
        } else {
            ENGINE_LOG_ERROR("settings: database '%s' is unusable (%s) and could not be moved to '%s': %s",
                             path_.c_str(), error.c_str(), aside.c_str(), moveError.c_str());
        }
    }
    // Never leave the game without a store: keep this run's values in memory.
    ENGINE_LOG_ERROR("settings: cannot use '%s' (%s); settings of this run will not be kept", path_.c_str(),
                     error.c_str());
    std::string memoryError;
    if (openDatabase(":memory:", memoryError) != OpenFailure::None) {
        ENGINE_LOG_ERROR("settings: in-memory fallback failed too: %s", memoryError.c_str());
    }
}

SqliteSettingsStore::~SqliteSettingsStore() { closeDatabase(); }

// sqlite3_close_v2 puts off the real close until the last statement is finalised. openDatabase()
// needs this when the journal mode is refused, as its local statement outlives the connection
// handle there.
void SqliteSettingsStore::CloseConnection::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteSettingsStore::FinalizeStatement::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

// Leaves either a complete connection with its statements prepared, or nothing open and the reason
// in error. Whatever was open before is closed first, so the constructor can call it again for
// each fallback.
SqliteSettingsStore::OpenFailure SqliteSettingsStore::openDatabase(const std::string& file, std::string& error) {
    closeDatabase();
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Even a failed open may hand back a connection (to read the error from).
    db_.reset(opened);
    // Captures rc by reference and so sees the code of the step that just failed. The message is
    // copied before closeDatabase(), because its text belongs to the connection.
    auto fail = [&](const char* step) {
        error = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc));
        const OpenFailure kind = isBusy(rc) ? OpenFailure::Busy : OpenFailure::Unusable;
        closeDatabase();
        return kind;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_.get(), 1);
    // Set before the first read, so that the integrity check already waits for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);

    // An in-memory database cannot use WAL; asking for it would answer "memory" and make the
    // fallback fail.
    const bool inMemory = file == ":memory:";
    // The integrity check is the first read: a file that is not a database
    // fails here.
    const std::string verdict = integrityVerdict(db_.get(), rc);
    if (rc != SQLITE_DONE) return fail("integrity check");
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        closeDatabase();
        return OpenFailure::Unusable;
    }

    if (!inMemory) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db_.get(), "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
        if (rc != SQLITE_OK) return fail("journal mode");
        const Statement journal(raw);
        rc = sqlite3_step(raw);
        const auto* mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)) : nullptr;
        const bool wal = mode && std::string(mode) == "wal";
        if (!wal) {
            if (rc == SQLITE_ROW) rc = SQLITE_ERROR;
            return fail("journal mode");
        }
        // With WAL, NORMAL syncs at checkpoints: a commit is safe from an
        // application crash at once and from a power cut after flush().
        rc = sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail("synchronous");
    }
    rc = sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail("create table");

    // Prepared after the table is created, since SQLite resolves table names while preparing and
    // the get and set statements would fail on a new file.
    const std::pair<Statement*, const char*> statements[] = {
        {&get_, kGet},
        {&set_, kSet},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&beginRead_, "BEGIN DEFERRED"},
    };
    for (const auto& [slot, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        slot->reset(raw);
        if (rc != SQLITE_OK) return fail("prepare");
    }
    return OpenFailure::None;
}

// Finalises the statements before closing their connection. An open shared read ends with the
// connection, so its flag is cleared without running a commit.
void SqliteSettingsStore::closeDatabase() {
    for (Statement* s : {&get_, &set_, &begin_, &commit_, &rollback_, &beginRead_}) s->reset();
    db_.reset();
    sharedRead_ = false;
}

// Fills aside even when the rename fails, because the constructor names it in its log message.
bool SqliteSettingsStore::moveAside(std::string& aside, std::string& error) const {
    std::error_code ec;
    const std::string base = path_ + ".damaged-" + timestamp();
    aside = base;
    // A leftover log also makes a name taken, or the rename below could replace it. If the base
    // name is in use the next tries end in "-2", "-3" and so on.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path_, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The log and its index belong to the damaged file; they go with it so
    // the fresh database does not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path_ + suffix;
        if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
    }
    return true;
}

// Returns false for a missing key, a failed read or no database, and leaves value untouched, so
// the getters fall back to their default. If the shared transaction cannot be opened, the read
// still runs on its own and the next one tries again.
bool SqliteSettingsStore::readValue(const std::string& key, int64_t& value) {
    if (!get_) return false;
    // The first read of a batch opens the transaction the others share.
    if (readsDepth_ > 0 && depth_ == 0 && !sharedRead_ && runControl(beginRead_.get(), "begin reads"))
        sharedRead_ = true;
    const StatementUse use(get_.get());
    // SQLITE_STATIC makes SQLite use the key's bytes without copying them. That holds because the
    // StatementUse above clears the binding before this function returns.
    sqlite3_bind_blob(get_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(get_.get());
    const bool found = rc == SQLITE_ROW;
    if (found) value = sqlite3_column_int64(get_.get(), 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENGINE_LOG_ERROR("settings: cannot read '%s': %s", Log::printable(key).c_str(), sqlite3_errmsg(db_.get()));
    }
    return found;
}

bool SqliteSettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    int64_t value = 0;
    return readValue(key, value) ? value != 0 : defaultValue;
}

int SqliteSettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    int64_t value = 0;
    if (!readValue(key, value)) return defaultValue;
    // A stored value that does not fit an int yields the default instead of being cut: with a
    // 32-bit int, 3000000000 reads as defaultValue here but in full through getInteger64ForKey().
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : defaultValue;
}

int64_t SqliteSettingsStore::getInteger64ForKey(const std::string& key, int64_t defaultValue) {
    int64_t value = 0;
    return readValue(key, value) ? value : defaultValue;
}

bool SqliteSettingsStore::setInteger64ForKey(const std::string& key, int64_t value) { return store(key, value); }

bool SqliteSettingsStore::setBoolForKey(const std::string& key, bool value) { return store(key, value ? 1 : 0); }

bool SqliteSettingsStore::setIntegerForKey(const std::string& key, int value) { return store(key, value); }

bool SqliteSettingsStore::store(const std::string& key, int64_t value) {
    if (!set_) {
        ENGINE_LOG_ERROR("settings: cannot store '%s': no database", Log::printable(key).c_str());
        return false;
    }
    // SQLite is back in autocommit mode here, so a set would be committed alone, outside the
    // atomic change it belongs to.
    if (aborted_) {
        ENGINE_LOG_ERROR("settings: cannot store '%s': its transaction was already rolled back",
                         Log::printable(key).c_str());
        return false;
    }
    // A set outside a transaction is committed on its own, as always.
    endSharedRead();
    // Declared outside the block so that the statement is already reset when written() calls the
    // hook or a failure is examined.
    int rc = SQLITE_OK;
    {
        const StatementUse use(set_.get());
        sqlite3_bind_blob(set_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(set_.get(), 2, value);
        rc = sqlite3_step(set_.get());
    }
    if (rc == SQLITE_DONE) {
        // Inside a transaction nothing is final yet; commitTransaction() calls the hook once the
        // outermost commit succeeds.
        if (depth_ == 0) written();
        return true;
    }
    ENGINE_LOG_ERROR("settings: cannot store '%s' in '%s': %s", Log::printable(key).c_str(), path_.c_str(),
                     sqlite3_errstr(rc));
    noteFailureInTransaction();
    return false;
}

// doomed_ means the transaction must end in a rollback; aborted_ means SQLite has none open any
// more, so not even a rollback may be sent. A nonzero sqlite3_get_autocommit() tells that no
// transaction is open.
void SqliteSettingsStore::noteFailureInTransaction() {
    if (depth_ == 0) return;
    // Part of an atomic change failed: committing the rest would tear it.
    doomed_ = true;
    // On I/O errors and a full disk SQLite may already have rolled back.
    if (sqlite3_get_autocommit(db_.get())) aborted_ = true;
}

bool SqliteSettingsStore::runControl(sqlite3_stmt* stmt, const char* what) {
    if (!stmt) return false;
    const int rc = sqlite3_step(stmt);
    // The reset comes before the result is judged, so the cached statement can be used again after
    // a failure too.
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    ENGINE_LOG_ERROR("settings: %s failed in '%s': %s", what, path_.c_str(), sqlite3_errstr(rc));
    return false;
}

void SqliteSettingsStore::endTransactionState() {
    doomed_ = false;
    aborted_ = false;
}

// Must be paired with a commit or rollback even when it fails, because depth_ is raised in any
// case. BEGIN IMMEDIATE takes the write lock now, so a lock held elsewhere shows up here and not
// halfway through the sets.
void SqliteSettingsStore::beginTransaction() {
    if (depth_++ > 0) return;
    endSharedRead();
    endTransactionState();
    if (!runControl(begin_.get(), "begin transaction")) {
        // With both flags set, store() refuses values and the outermost commit returns false
        // without sending anything to SQLite.
        doomed_ = true;
        aborted_ = true;
    }
}

bool SqliteSettingsStore::commitTransaction() {
    if (depth_ == 0) return false;
    // An inner commit writes nothing and reports just whether the change can still succeed. For
    // begin, begin, a failed set, commit, commit: the first commit returns false at depth 1, the
    // second rolls back and returns false.
    if (--depth_ > 0) return !doomed_;
    bool ok = false;
    if (aborted_) {
        // Nothing is open any more; the sets were already discarded.
    } else if (doomed_) {
        runControl(rollback_.get(), "rollback");
    } else {
        ok = runControl(commit_.get(), "commit");
        // A failed COMMIT, for example on a busy database, can leave the transaction open; it
        // would hold the write lock and make the next BEGIN fail.
        if (!ok && !sqlite3_get_autocommit(db_.get())) runControl(rollback_.get(), "rollback");
    }
    endTransactionState();
    // flush() put itself off while depth_ was above zero; it can run now, whether the commit
    // succeeded or not.
    if (flushAfterCommit_) {
        flushAfterCommit_ = false;
        flush();
    }
    if (ok) written();
    return ok;
}

void SqliteSettingsStore::written() {
    if (writtenHook_ && persistent_) writtenHook_();
}

void SqliteSettingsStore::rollbackTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // SQLite has one transaction for all levels, so undoing an inner one condemns the whole:
        // the outermost commit will roll back.
        doomed_ = true;
        return;
    }
    if (!aborted_ && db_ && !sqlite3_get_autocommit(db_.get())) runControl(rollback_.get(), "rollback");
    endTransactionState();
    // A rollback forgets a flush requested inside it, while a commit carries it out.
    flushAfterCommit_ = false;
}

void SqliteSettingsStore::flush() {
    if (!db_ || !persistent_) return;
    if (depth_ > 0) {
        flushAfterCommit_ = true;
        return;
    }
    // A checkpoint cannot pass a read transaction of this connection.
    endSharedRead();
    int logFrames = 0;
    int checkpointed = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
    if (rc != SQLITE_OK) {
        // Just a warning, because committed values remain in the log and a later checkpoint can
        // still copy them to the database.
        ENGINE_LOG_WARN("settings: flush of '%s' did not complete: %s", path_.c_str(), sqlite3_errstr(rc));
    }
    written();
}

// Sends nothing to SQLite; the transaction waits for the first readValue(), so an empty batch
// costs no statement.
void SqliteSettingsStore::beginReads() { ++readsDepth_; }

void SqliteSettingsStore::endReads() {
    if (readsDepth_ == 0) return;
    if (--readsDepth_ == 0) endSharedRead();
}

// May run several times in one batch: a store ends the shared transaction and the next read opens
// another, which can see newer values. The commit cannot hit a caller's transaction, as a shared
// read starts at depth_ 0 and beginTransaction() ends it first.
void SqliteSettingsStore::endSharedRead() {
    if (!sharedRead_) return;
    sharedRead_ = false;
    // Ending a transaction that only read cannot lose anything; should the
    // commit fail, it is rolled back so no lock stays held.
    if (!runControl(commit_.get(), "end of reads") && db_ && !sqlite3_get_autocommit(db_.get()))
        runControl(rollback_.get(), "end of reads");
}

bool SqliteSettingsStore::checkIntegrity() {
    if (!db_) return false;
    int rc = SQLITE_OK;
    // The left side must run first, because it fills rc.
    return integrityVerdict(db_.get(), rc) == "ok" && rc == SQLITE_DONE;
}

}  // namespace engine
