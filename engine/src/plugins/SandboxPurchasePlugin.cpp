/*
 * Acts out a store: purchases, refreshes and restores are answered to the listener from a
 * DelayedWorker after the set delay. A request takes its programmed outcome on the calling thread;
 * the posted task then reads state under mutex_ and calls the listener with the lock released. A
 * successful purchase enters pending_ and the pending file before the listener hears of it and
 * stays until acknowledge(), while init() and a later setListener() deliver it again. The code
 * here does not change the catalogue after construction, which is why tasks read it without the
 * lock.
 */
#include "engine/plugins/SandboxPurchasePlugin.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "DelayedWorker.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A token per plug-in: transaction ids of one run never repeat those of an
// earlier run, so a game that remembers granted ids cannot mistake a new
// purchase for an old one.
std::string freshRunToken() {
    std::random_device device;
    // Two 32-bit draws fill the upper and lower half: 1 and 2 give 0000000100000002. That is 16
    // hex digits, and the 17th byte of text holds the terminator.
    const uint64_t value = (uint64_t{device()} << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Writes `content` to `path` so that a crash leaves the old file or the new
// one, never a part: a temporary file beside it, synced, then renamed over.
bool replaceFile(const std::string& path, const std::string& content, std::string& error) {
    // It has to be in the same directory, since rename() replaces a file atomically only within
    // one file system.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t written = 0;
    // write() may take less than it is given: if 60 of 100 bytes go out, the next round starts at
    // offset 60 with 40 left. An interrupted call has written nothing and is simply repeated.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Synced before the rename, or the new name could reach the disk ahead of its data and a crash
    // would leave a partial file under it.
    const bool synced = ::fsync(fd) == 0;
    // Read before close(), which may overwrite errno.
    if (!synced) error = std::strerror(errno);
    ::close(fd);
    if (!synced) return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

SandboxPurchasePlugin::SandboxPurchasePlugin(std::vector<IapProduct> catalogue, std::chrono::milliseconds delay)
    : catalogue_(std::move(catalogue)),
      runToken_(freshRunToken()),
      delay_(delay),
      worker_(std::make_unique<DelayedWorker>()) {}

SandboxPurchasePlugin::~SandboxPurchasePlugin() {
    // Before any member goes: a task that is running still reads them.
    worker_->stop();
}

// Takes mutex_ itself, as listener() and delay() do, so call these three with the lock released.
void SandboxPurchasePlugin::debugLog(const char* fmt, ...) const {
    {
        std::lock_guard lock(mutex_);
        if (!debug_) return;
    }
    va_list args;
    va_start(args, fmt);
    Log::writev(LogLevel::Debug, fmt, args);
    va_end(args);
}

// Hands out a counted copy, so a listener that setListener() replaces during a callback lives
// until that callback returns.
std::shared_ptr<IPurchaseListener> SandboxPurchasePlugin::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

void SandboxPurchasePlugin::init() {
    debugLog("sandbox purchase: init, %zu products", catalogue_.size());
    worker_->post(
        [this] {
            bool ok;
            {
                std::lock_guard lock(mutex_);
                // An empty catalogue leaves the store uninitialised: later purchases and refreshes
                // are then answered as failures.
                initialised_ = !catalogue_.empty();
                ok = initialised_;
            }
            ENGINE_LOG_INFO("sandbox purchase: initialised (%s)", ok ? "ok" : "no products");
            if (auto l = listener()) l->onInitialized(ok);
        },
        delay());
    // Posted second on purpose: with the delay unchanged between the two posts, this task is
    // ordered after the one above and finds initialised_ already set.
    redeliverPending();
}

void SandboxPurchasePlugin::setListener(std::shared_ptr<IPurchaseListener> listener) {
    bool again;
    {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
        // Before initialisation nothing is posted here, because the redelivery that init() posts
        // will find this listener.
        again = listener_ && initialised_;
    }
    // A listener that arrives after initialisation still hears of the
    // purchases waiting for it, as with a store's transaction observer.
    if (again) redeliverPending();
}

// Sends each unacknowledged purchase to onSuccess() again. Nothing is removed here, so the same
// transaction can arrive several times, and a listener must recognise an id it has already
// granted.
void SandboxPurchasePlugin::redeliverPending() {
    worker_->post(
        [this] {
            std::vector<Paid> pending;
            {
                std::lock_guard lock(mutex_);
                if (!initialised_) return;
                // Copied so that the listener runs unlocked and may call acknowledge(), which
                // changes pending_, from inside onSuccess().
                pending = pending_;
            }
            std::shared_ptr<IPurchaseListener> l = listener();
            if (!l) return;
            for (const auto& paid : pending) {
                const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                             [&](const IapProduct& p) { return p.name == paid.name; });
                // A purchase loaded from the file may name a product that the catalogue lacks. It
                // is still delivered, with just the name and the transaction fields filled in.
                IapProduct product;
                if (it != catalogue_.end())
                    product = *it;
                else
                    product.name = paid.name;
                ENGINE_LOG_INFO("sandbox purchase: \"%s\" delivered again, transaction %s",
                                Log::printable(paid.name).c_str(), paid.transactionId.c_str());
                l->onSuccess(paidProduct(product, paid.transactionId));
            }
        },
        delay());
}

// The receipt is built from the product id and the transaction id alone: gems and sandbox.a.1 give
// sandbox-receipt:gems:sandbox.a.1. A redelivery of an unchanged product therefore carries the
// same receipt as the first delivery.
IapProduct SandboxPurchasePlugin::paidProduct(const IapProduct& product, const std::string& transactionId) const {
    IapProduct paid = product;
    paid.transactionId = transactionId;
    paid.receipt = "sandbox-receipt:" + paid.id + ":" + transactionId;
    paid.receiptCipheredPayload = "sandbox-payload:" + transactionId;
    return paid;
}

std::vector<IapProduct> SandboxPurchasePlugin::getProducts() const {
    std::lock_guard lock(mutex_);
    // The list stays empty until the task posted by init() has run, so products cannot be listed
    // ahead of onInitialized().
    return initialised_ ? catalogue_ : std::vector<IapProduct>{};
}

void SandboxPurchasePlugin::purchase(const std::string& name) {
    Pending outcome;
    ConfirmHook confirm;
    bool initialised;
    {
        // The outcome belongs to the request, not to the moment of delivery:
        // a setter called after purchase() applies to the next one.
        std::lock_guard lock(mutex_);
        // Taking the outcome also resets it, so it serves one request, even one that then fails
        // because the product is unknown.
        outcome = std::exchange(nextPurchase_, Pending{});
        confirm = confirm_;
        initialised = initialised_;
    }
    debugLog("sandbox purchase: purchase \"%s\"", name.c_str());
    const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                 [&](const IapProduct& p) { return p.name == name; });
    // The sheet is for a purchase that can happen; a programmed failure or
    // cancel, an unknown product or a store not ready answers at once.
    if (confirm && outcome.outcome == PurchaseOutcome::Success && initialised && it != catalogue_.end()) {
        // The answer may come after the plug-in is gone, and the weak pointer then drops it. This
        // needs a plug-in owned by a shared_ptr: otherwise weak_from_this() is empty and no answer
        // would be delivered. The hook itself runs on the caller's thread with mutex_ released.
        std::weak_ptr<SandboxPurchasePlugin> weak = weak_from_this();
        confirm(*it, [weak, name](PurchaseOutcome chosen) {
            if (auto self = weak.lock()) self->deliver(name, Pending{chosen, {}});
        });
        return;
    }
    deliver(name, std::move(outcome));
}

// Posts the answer to a purchase. Readiness is read again when the task runs, so a purchase() made
// right after init() with the same delay can succeed: the init task comes first in the queue.
void SandboxPurchasePlugin::deliver(const std::string& name, Pending outcome) {
    worker_->post(
        [this, name, outcome] {
            const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                         [&](const IapProduct& p) { return p.name == name; });
            IapProduct product;
            product.name = name;
            bool initialised;
            {
                std::lock_guard lock(mutex_);
                initialised = initialised_;
            }
            std::shared_ptr<IPurchaseListener> l = listener();
            // Checked ahead of the programmed outcome: a cancel set for an unknown product still
            // arrives as a failure.
            if (it == catalogue_.end() || !initialised) {
                const char* why = initialised ? "unknown product" : "store not initialised";
                ENGINE_LOG_WARN("sandbox purchase: \"%s\" failed: %s", name.c_str(), why);
                if (l) l->onFailure(product, why);
                return;
            }
            product = *it;
            switch (outcome.outcome) {
                case PurchaseOutcome::Cancel:
                    ENGINE_LOG_INFO("sandbox purchase: \"%s\" cancelled", name.c_str());
                    if (l) l->onCanceled(product);
                    return;
                case PurchaseOutcome::Failure: {
                    const std::string message = outcome.message.empty() ? "payment declined" : outcome.message;
                    ENGINE_LOG_INFO("sandbox purchase: \"%s\" failed: %s", name.c_str(), message.c_str());
                    if (l) l->onFailure(product, message);
                    return;
                }
                case PurchaseOutcome::Success: break;
            }
            std::string transactionId;
            {
                std::lock_guard lock(mutex_);
                // With run token 0000000100000002 and the counter at 4, the id is
                // sandbox.0000000100000002.5. Counting under the lock keeps ids unique within the
                // run.
                transactionId = "sandbox." + runToken_ + "." + std::to_string(++transactions_);
                // A non-consumable is listed once however often it is bought, so restore() reports
                // it once. This list is not written to the pending file.
                if (product.type == "non_consumable" &&
                    std::find(owned_.begin(), owned_.end(), product.name) == owned_.end())
                    owned_.push_back(product.name);
                // Kept before the listener hears of it: paid is paid, even
                // if the game dies before it grants the purchase.
                pending_.push_back(Paid{transactionId, product.name});
                // A failed write is logged and does not undo the purchase, which stays pending in
                // memory and is written again with the next save.
                savePendingLocked();
            }
            product = paidProduct(product, transactionId);
            ENGINE_LOG_INFO("sandbox purchase: \"%s\" bought, transaction %s", name.c_str(),
                            product.transactionId.c_str());
            if (l) l->onSuccess(product);
        },
        delay());
}

void SandboxPurchasePlugin::acknowledge(const std::string& transactionId) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const Paid& p) { return p.transactionId == transactionId; });
    if (it == pending_.end()) {
        ENGINE_LOG_DEBUG("sandbox purchase: acknowledged %s, which is not pending",
                         Log::printable(transactionId).c_str());
        return;
    }
    // Erased and saved under one lock, so a purchase completing on the worker cannot slip between
    // the change and the write.
    pending_.erase(it);
    savePendingLocked();
    ENGINE_LOG_INFO("sandbox purchase: transaction %s acknowledged", Log::printable(transactionId).c_str());
}

// Replaces the pending purchases with those in the file; ones held in memory are forgotten.
// Nothing is delivered from here, so call it before init(), whose redelivery then includes what
// was loaded. A file that cannot be opened counts as empty.
void SandboxPurchasePlugin::setPendingFile(std::string path) {
    std::vector<Paid> loaded;
    std::vector<std::string> unreadable;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // One purchase per line: the transaction id, a tab, the product name.
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty()) continue;
            // Only the first tab separates. In sandbox.a.1, tab, gems it is at index 11, so the id
            // is the first 11 characters and the name starts at 12. A line whose first tab is its
            // first or last character lacks one of the two.
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
                // Not ours to drop: it may be a purchase some other build
                // wrote. It stays in the file, delivered to nobody.
                ENGINE_LOG_ERROR("sandbox purchase: '%s' line %d is not \"transaction<TAB>product\"; left in the "
                                 "file, not delivered",
                                 path.c_str(), number);
                unreadable.push_back(line);
                continue;
            }
            loaded.push_back(Paid{line.substr(0, tab), line.substr(tab + 1)});
        }
        if (!loaded.empty())
            ENGINE_LOG_INFO("sandbox purchase: %zu purchase(s) from an earlier run wait for the game",
                            loaded.size());
    }
    // The file is parsed before the lock is taken, then path and lists change together, so a save
    // cannot write the old purchases to the new path.
    std::lock_guard lock(mutex_);
    pendingFile_ = std::move(path);
    pending_ = std::move(loaded);
    unreadable_ = std::move(unreadable);
}

std::vector<std::string> SandboxPurchasePlugin::pendingTransactions() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> ids;
    for (const auto& paid : pending_) ids.push_back(paid.transactionId);
    return ids;
}

// Rewrites the whole file from both lists. The caller holds mutex_, which keeps the lists steady
// and stops two saves from sharing one temporary file. Without a path, purchases are kept in
// memory only.
void SandboxPurchasePlugin::savePendingLocked() const {
    if (pendingFile_.empty()) return;
    std::string content;
    // Lines that could not be parsed are written back first, since leaving them out of the rewrite
    // would delete them.
    for (const auto& line : unreadable_) content += line + "\n";
    for (const auto& paid : pending_) content += paid.transactionId + "\t" + paid.name + "\n";
    std::string error;
    if (!replaceFile(pendingFile_, content, error))
        ENGINE_LOG_ERROR("sandbox purchase: cannot keep the pending purchases in '%s': %s", pendingFile_.c_str(),
                         error.c_str());
}

void SandboxPurchasePlugin::setConfirmHook(ConfirmHook hook) {
    std::lock_guard lock(mutex_);
    // A purchase already under way uses its own copy of the hook. An empty hook turns the
    // confirmation step off.
    confirm_ = std::move(hook);
}

void SandboxPurchasePlugin::refresh() {
    bool fail;
    std::string message;
    {
        std::lock_guard lock(mutex_);
        // A programmed failure is used up by this request, whether or not a listener is there to
        // hear it.
        fail = std::exchange(failRefresh_, false);
        message = std::move(refreshMessage_);
        // A moved-from string holds an unspecified value, so it is emptied explicitly.
        refreshMessage_.clear();
    }
    debugLog("sandbox purchase: refresh");
    worker_->post(
        [this, fail, message] {
            bool initialised;
            {
                std::lock_guard lock(mutex_);
                initialised = initialised_;
            }
            std::shared_ptr<IPurchaseListener> l = listener();
            if (!l) return;
            // A programmed failure comes first: its message is sent even when the store is not
            // initialised either.
            if (fail || !initialised)
                l->onProductRequestFailure(fail ? message : "store not initialised");
            else
                l->onProductRequestSuccess(catalogue_);
        },
        delay());
}

void SandboxPurchasePlugin::restore() {
    // Consumables are used up at once; only non-consumables come back.
    debugLog("sandbox purchase: restore");
    worker_->post(
        [this] {
            std::vector<std::string> owned;
            {
                std::lock_guard lock(mutex_);
                // Copied so that onRestored() runs with the lock released.
                owned = owned_;
            }
            std::shared_ptr<IPurchaseListener> l = listener();
            if (!l) return;
            for (const auto& name : owned) {
                const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                             [&](const IapProduct& p) { return p.name == name; });
                if (it != catalogue_.end()) l->onRestored(*it);
            }
            // Also sent when nothing is owned, so a listener that waits for the end of the restore
            // gets one.
            l->onRestoreComplete(true, "");
        },
        delay());
}

void SandboxPurchasePlugin::setDebug(bool on) {
    std::lock_guard lock(mutex_);
    debug_ = on;
}

void SandboxPurchasePlugin::setNextPurchaseOutcome(PurchaseOutcome outcome, std::string message) {
    std::lock_guard lock(mutex_);
    // Overwrites an outcome not yet used: of two calls before one purchase, the later counts.
    nextPurchase_ = Pending{outcome, std::move(message)};
}

void SandboxPurchasePlugin::failNextRefresh(std::string message) {
    std::lock_guard lock(mutex_);
    failRefresh_ = true;
    // The default text is filled in here, because refresh() passes the message on as it stands.
    refreshMessage_ = message.empty() ? "product request failed" : std::move(message);
}

void SandboxPurchasePlugin::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    // Tasks already posted keep their due time. After a change from 500 ms to 0, a new answer can
    // overtake an older one.
    delay_ = delay;
}

std::chrono::milliseconds SandboxPurchasePlugin::delay() const {
    std::lock_guard lock(mutex_);
    return delay_;
}

// Not for use inside a listener callback: those run as worker tasks, and with threads the wait
// would be for the very task that is waiting.
void SandboxPurchasePlugin::waitUntilIdle() { worker_->waitUntilIdle(); }

}  // namespace engine
