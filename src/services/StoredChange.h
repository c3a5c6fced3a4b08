#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class SettingsTransaction;
}

// Several writes to the player's stored values that must land together (pay
// and receive, pay and open, a pass's stars and points). Wraps one settings
// transaction; listener notifications raised meanwhile wait and run, in their
// order, only after the commit, so no listener sees a half-done change or
// one that is rolled back. Nests: only the outermost scope commits. Main
// thread only.
class StoredChange {
public:
    StoredChange();
    // Without commit(): every write and held notification is discarded.
    ~StoredChange();
    StoredChange(const StoredChange&) = delete;
    StoredChange& operator=(const StoredChange&) = delete;

    // False when the store refused the change: nothing of it is kept and no
    // held notification runs. Callers must not report such a change as done.
    [[nodiscard]] bool commit();

    // True while some StoredChange is open.
    static bool isOpen();
    // Runs `notification` now when no change is open, else after the
    // outermost commit.
    static void notifyWhenCommitted(std::function<void()> notification);

private:
    std::unique_ptr<engine::SettingsTransaction> transaction_;
    bool done_ = false;
};
