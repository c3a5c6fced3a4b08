#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/storage/SettingsStore.h"

namespace engine {

// In-memory store for unit tests and as the default before a host installs
// the real one. Transactions keep a snapshot to return to on rollback.
class MemorySettingsStore final : public ISettingsStore {
public:
    bool getBoolForKey(const std::string& key, bool defaultValue) override;
    int getIntegerForKey(const std::string& key, int defaultValue) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntegerForKey(const std::string& key, int value) override;
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue) override;
    bool setInteger64ForKey(const std::string& key, int64_t value) override;
    void flush() override {}
    void beginTransaction() override;
    bool commitTransaction() override;
    void rollbackTransaction() override;

    size_t size() const { return values_.size(); }
    int transactionDepth() const { return depth_; }

private:
    using Value = std::variant<bool, int, int64_t>;
    std::map<std::string, Value> values_;
    std::optional<std::map<std::string, Value>> snapshot_;
    int depth_ = 0;
    bool rollbackPending_ = false;
};

}  // namespace engine
