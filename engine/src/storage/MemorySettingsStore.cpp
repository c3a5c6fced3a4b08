/*
 * Keeps settings in memory as bool, int or 64-bit values and converts between them on reading.
 * Nested transactions share one snapshot, taken by the outermost begin. An inner rollback only
 * sets a flag, and the old values return when the outermost level ends.
 */
#include "engine/storage/MemorySettingsStore.h"

#include <limits>

namespace engine {

bool MemorySettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* l = std::get_if<int64_t>(&it->second)) return *l != 0;
    return std::get<int>(it->second) != 0;
}

int MemorySettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    // A stored value outside the range of int, such as 3000000000 with 32 bits, gives the default
    // instead of a cut-off number.
    const int64_t value = getInteger64ForKey(key, defaultValue);
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : defaultValue;
}

int64_t MemorySettingsStore::getInteger64ForKey(const std::string& key, int64_t defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* l = std::get_if<int64_t>(&it->second)) return *l;
    return std::get<bool>(it->second) ? 1 : 0;
}

bool MemorySettingsStore::setInteger64ForKey(const std::string& key, int64_t value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
    return true;
}

void MemorySettingsStore::beginTransaction() {
    if (depth_++ == 0) {
        snapshot_ = values_;
        rollbackPending_ = false;
    }
}

bool MemorySettingsStore::commitTransaction() {
    if (depth_ == 0) return false;
    // An inner commit settles nothing yet; it reports false if a rollback is already pending.
    if (--depth_ > 0) return !rollbackPending_;
    const bool ok = !rollbackPending_;
    if (rollbackPending_) values_ = std::move(*snapshot_);
    snapshot_.reset();
    rollbackPending_ = false;
    return ok;
}

void MemorySettingsStore::rollbackTransaction() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        // The whole outer transaction is now lost, including writes made after this point.
        rollbackPending_ = true;
        return;
    }
    values_ = std::move(*snapshot_);
    snapshot_.reset();
    rollbackPending_ = false;
}

}  // namespace engine
