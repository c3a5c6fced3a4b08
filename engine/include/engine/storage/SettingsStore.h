#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Typed values (bool, int) kept by string key across launches. Keys are
// arbitrary byte strings and round-trip exactly. Every set is durable the
// moment it returns (a crash of the application does not lose it); flush()
// additionally forces the data to the disk.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual bool getBoolForKey(const std::string& key, bool defaultValue) = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) = 0;
    // Return false when the value could not be stored (the failure is logged);
    // the earlier value is then still in place.
    [[nodiscard]] virtual bool setBoolForKey(const std::string& key, bool value) = 0;
    [[nodiscard]] virtual bool setIntegerForKey(const std::string& key, int value) = 0;
    // Whole numbers that may leave int's range (seconds since the epoch).
    // Values stored as int read back the same through these; a 64-bit value
    // beyond int's range reads as the default through getIntegerForKey.
    virtual int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue) = 0;
    [[nodiscard]] virtual bool setInteger64ForKey(const std::string& key, int64_t value) = 0;
    virtual void flush() = 0;

    // Transactions nest: only the outermost commit makes the change durable,
    // and a rollback at any depth discards the whole outermost transaction
    // (commit then returns false). A set that fails inside a transaction
    // likewise dooms it, so a half-done change is never kept. flush() inside
    // a transaction takes effect after the outermost commit.
    // Prefer SettingsTransaction over calling these directly.
    virtual void beginTransaction() = 0;
    virtual bool commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;

    // Many reads in a row (a scene being built) may share one look at the
    // stored values instead of each taking its own. These nest; a set or a
    // transaction inside keeps all its guarantees (the shared look ends
    // before it). A store that gains nothing from it ignores them. Prefer
    // SettingsReadBatch over calling these directly.
    virtual void beginReads() {}
    virtual void endReads() {}
};

// Scope object over a run of reads: see ISettingsStore::beginReads.
class SettingsReadBatch {
public:
    explicit SettingsReadBatch(ISettingsStore& store) : store_(store) { store_.beginReads(); }
    ~SettingsReadBatch() { store_.endReads(); }
    SettingsReadBatch(const SettingsReadBatch&) = delete;
    SettingsReadBatch& operator=(const SettingsReadBatch&) = delete;

private:
    ISettingsStore& store_;
};

// Scope object that makes several sets one atomic change: commit() keeps
// them; leaving the scope without commit() (an early return, an exception)
// discards them. A crash inside leaves none of them.
class SettingsTransaction {
public:
    explicit SettingsTransaction(ISettingsStore& store);
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

    [[nodiscard]] bool commit();

private:
    ISettingsStore& store_;
    bool done_ = false;
};

// The process-wide store the game reads and writes. Hosts install the real
// store at start-up; until then (and in unit tests) it is an in-memory one.
class Settings {
public:
    static ISettingsStore& get();
    static std::shared_ptr<ISettingsStore> shared();
    // nullptr installs a fresh in-memory store.
    static void install(std::shared_ptr<ISettingsStore> store);
};

}  // namespace engine
