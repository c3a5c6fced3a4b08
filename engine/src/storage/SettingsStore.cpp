/*
 * Keeps one process-wide settings store in a function-local static and ties a store transaction to
 * a scope: the constructor begins it, commit() ends it once, and the destructor rolls back
 * whatever was not committed.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/storage/MemorySettingsStore.h"

namespace engine {

SettingsTransaction::SettingsTransaction(ISettingsStore& store) : store_(store) { store_.beginTransaction(); }

SettingsTransaction::~SettingsTransaction() {
    if (!done_) store_.rollbackTransaction();
}

bool SettingsTransaction::commit() {
    if (done_) return false;
    done_ = true;
    return store_.commitTransaction();
}

namespace {
std::shared_ptr<ISettingsStore>& current() {
    static std::shared_ptr<ISettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}
}  // namespace

ISettingsStore& Settings::get() { return *current(); }
std::shared_ptr<ISettingsStore> Settings::shared() { return current(); }

void Settings::install(std::shared_ptr<ISettingsStore> store) {
    // A null argument puts a fresh in-memory store in place, so get() can dereference without a
    // check.
    current() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}

}  // namespace engine
