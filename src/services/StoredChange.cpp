#include "services/StoredChange.h"

#include "engine/storage/SettingsStore.h"

namespace {

struct OpenChanges {
    int depth = 0;
    std::vector<std::function<void()>> held;
};

OpenChanges& openChanges() {
    static OpenChanges changes;
    return changes;
}

}  // namespace

StoredChange::StoredChange() : transaction_(std::make_unique<engine::SettingsTransaction>(engine::Settings::get())) {
    ++openChanges().depth;
}

StoredChange::~StoredChange() {
    if (!done_) {
        // Leaving without commit: the transaction's destructor discards the
        // writes, so nobody may hear about them.
        transaction_.reset();
        auto& changes = openChanges();
        if (--changes.depth == 0) changes.held.clear();
    }
}

bool StoredChange::commit() {
    if (done_) return false;
    done_ = true;
    const bool ok = transaction_->commit();
    transaction_.reset();
    auto& changes = openChanges();
    if (--changes.depth > 0) return ok;
    // Outermost scope: the values are durable now (or all discarded when the
    // store refused them), and listeners may look.
    std::vector<std::function<void()>> held;
    held.swap(changes.held);
    if (ok) {
        for (auto& notification : held) notification();
    }
    return ok;
}

bool StoredChange::isOpen() { return openChanges().depth > 0; }

void StoredChange::notifyWhenCommitted(std::function<void()> notification) {
    auto& changes = openChanges();
    if (changes.depth == 0) {
        notification();
        return;
    }
    changes.held.push_back(std::move(notification));
}
