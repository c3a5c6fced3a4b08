#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's settings in one SQLite database file, through one connection
// in WAL mode. Each set is its own committed write (or part of the enclosing
// transaction), so it survives a crash of the application as soon as it
// returns; flush() checkpoints the log into the database with a full sync, so
// it also survives a power cut.
//
// A database that cannot be opened or fails its integrity check is moved
// aside (kept next to the original with a ".damaged-<time>" suffix, never
// deleted), the failure is logged with both paths, and the store starts
// fresh. If even a fresh file cannot be created the store keeps the values in
// memory for this run and says so in the log; it never throws.
//
// Main thread only, like every other settings access.
class SqliteSettingsStore final : public ISettingsStore {
public:
    // The database file inside a settings directory.
    static std::string databasePathIn(const std::string& directory);

    // Opens or creates the database at `path`, creating missing parent
    // directories.
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntegerForKey(const std::string& key, int defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntegerForKey(const std::string& key, int value) override;
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue) override;
    bool setInteger64ForKey(const std::string& key, int64_t value) override;
    // Inside a transaction the sync waits for the outermost commit.
    void flush() override;
    void beginTransaction() override;
    bool commitTransaction() override;
    void rollbackTransaction() override;
    // Reads between these share one read transaction (each read alone takes
    // and releases the database's locks). Another process's changes made
    // meanwhile are seen once it ends. A set, a transaction or a flush ends
    // it first, so writes stay committed the moment they return.
    void beginReads() override;
    void endReads() override;

    const std::string& path() const { return path_; }
    // Where a damaged database was moved when this store opened; empty when
    // nothing had to be moved.
    const std::string& movedAsidePath() const { return movedAside_; }
    // False when the store fell back to memory (nothing will be kept).
    bool isPersistent() const { return persistent_; }
    int transactionDepth() const { return depth_; }
    // Runs SQLite's full integrity check on the open database.
    bool checkIntegrity();

    // Called after each change reached the database file: a set outside a
    // transaction, an outermost commit that succeeded, a flush. For a host
    // whose files live in memory until it copies them to lasting storage
    // (a browser page): it copies them then. Nothing calls it for a store
    // kept in memory, a rolled-back or failed change, or an inner commit.
    void setWrittenHook(std::function<void()> hook) { writtenHook_ = std::move(hook); }

private:
    enum class OpenFailure { None, Busy, Unusable };
    // Owners of the connection and of the prepared statements: finalised and
    // closed on every path out, statements before their connection.
    struct CloseConnection {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Connection = std::unique_ptr<sqlite3, CloseConnection>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    OpenFailure openDatabase(const std::string& file, std::string& error);
    void closeDatabase();
    bool moveAside(std::string& aside, std::string& error) const;
    bool store(const std::string& key, int64_t value);
    bool readValue(const std::string& key, int64_t& value);
    // Runs a cached statement that returns no rows; false (and logs) on failure.
    bool runControl(sqlite3_stmt* stmt, const char* what);
    void noteFailureInTransaction();
    void endTransactionState();
    // Ends the shared read transaction when one is open.
    void endSharedRead();

    void written();

    std::string path_;
    std::string movedAside_;
    bool persistent_ = false;
    std::function<void()> writtenHook_;

    // Declared first, destroyed last.
    Connection db_;
    Statement get_;
    Statement set_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement beginRead_;

    int depth_ = 0;
    // An inner rollback or a failed set: the outermost commit discards all.
    bool doomed_ = false;
    // SQLite already rolled the transaction back (or BEGIN failed): further
    // sets in it are refused, since they would no longer be atomic with it.
    bool aborted_ = false;
    bool flushAfterCommit_ = false;
    int readsDepth_ = 0;
    // A read transaction of the batch is open (started by a read in it).
    bool sharedRead_ = false;
};

}  // namespace engine
