#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <mutex>
#include <string>
#include <vector>

#include "engine/plugins/PurchasePlugin.h"

namespace engine {

class DelayedWorker;

// Catalogue of a sandbox store, read from an XML file:
//
//   <catalogue>
//     <product name="first_crystall_real_lumivale"      (required; what purchase() takes)
//              id="first_crystall_real_lumivale"        (optional; defaults to name)
//              type="consumable"                        (optional; default "consumable")
//              title="Pouch of crystals" description="..."
//              price="0.99" localized_price="$0.99" currency="USD"/>
//     ...
//   </catalogue>
//
// Unknown attributes are ignored; a missing root, a product without a name,
// a repeated name or a price that is not a number is an error naming the
// source, the element and the attribute.
struct IapCatalogueResult {
    bool ok = false;
    std::vector<IapProduct> products;
    std::string error;
};
IapCatalogueResult parseIapCatalogue(const std::string& xml, const std::string& sourceName);

enum class PurchaseOutcome { Success, Cancel, Failure };

// A purchase plug-in for desktops and tests: a fixed catalogue, no money.
// Every answer comes from the plug-in's own worker thread after a delay of
// real time (300 ms by default), in request order. Purchases succeed unless
// the host says otherwise for the next one, or, with a confirmation hook,
// unless the player cancels on the purchase sheet. The worker is joined when
// the plug-in is destroyed; answers still pending then are dropped.
//
// Like a real store it keeps every paid purchase until the game
// acknowledges it, and delivers the ones still kept again after init().
// With a pending file they outlive the process (the file is rewritten
// whole, through a rename, before each delivery and after each
// acknowledgement); without one they live as long as the plug-in.
class SandboxPurchasePlugin final : public IPurchasePlugin,
                                    public std::enable_shared_from_this<SandboxPurchasePlugin> {
public:
    static constexpr const char* kDefaultCatalogue = "data/sandbox/iap_catalogue.xml";
    static constexpr std::chrono::milliseconds kDefaultDelay{300};

    explicit SandboxPurchasePlugin(std::vector<IapProduct> catalogue,
                                   std::chrono::milliseconds delay = kDefaultDelay);
    ~SandboxPurchasePlugin() override;
    SandboxPurchasePlugin(const SandboxPurchasePlugin&) = delete;
    SandboxPurchasePlugin& operator=(const SandboxPurchasePlugin&) = delete;

    // Reads the catalogue through the resource search paths. A missing or
    // malformed file is logged and gives an empty catalogue, whose
    // initialisation then reports failure.
    static std::shared_ptr<SandboxPurchasePlugin> fromResource(const std::string& name = kDefaultCatalogue,
                                                               std::chrono::milliseconds delay = kDefaultDelay);

    void init() override;
    void setListener(std::shared_ptr<IPurchaseListener> listener) override;
    std::vector<IapProduct> getProducts() const override;
    void purchase(const std::string& name) override;
    void acknowledge(const std::string& transactionId) override;
    void refresh() override;
    void restore() override;
    void setDebug(bool on) override;

    // Keeps the unacknowledged purchases in this file and reads the ones an
    // earlier run left there. Call before init(). A file that cannot be read
    // is logged and the plug-in starts with none; a line that is not a
    // purchase is logged with its number and written back unchanged.
    void setPendingFile(std::string path);
    static constexpr const char* kPendingFileName = "sandbox_purchases.txt";
    // Transaction ids paid for and not acknowledged yet, oldest first.
    std::vector<std::string> pendingTransactions() const;

    // Asks the player before each purchase, as a store's purchase sheet
    // does. Called on the main thread from purchase() with the product; the
    // hook calls `answer` once (any thread, later is fine) with Success to
    // pay or Cancel. Without a hook the programmed outcome applies.
    using Answer = std::function<void(PurchaseOutcome)>;
    using ConfirmHook = std::function<void(const IapProduct& product, Answer answer)>;
    void setConfirmHook(ConfirmHook hook);

    // --- driven by the host, a script or a test (any thread) ---
    // The outcome of the next purchase only; later ones succeed again.
    // The message goes with a failure.
    void setNextPurchaseOutcome(PurchaseOutcome outcome, std::string message = {});
    // The next refresh() reports failure with this message.
    void failNextRefresh(std::string message);
    void setDelay(std::chrono::milliseconds delay);
    std::chrono::milliseconds delay() const;
    const std::vector<IapProduct>& catalogue() const { return catalogue_; }
    // Blocks until every answer requested so far has been delivered.
    void waitUntilIdle();

private:
    struct Pending {
        PurchaseOutcome outcome = PurchaseOutcome::Success;
        std::string message;
    };
    struct Paid {
        std::string transactionId;
        std::string name;
    };
    std::shared_ptr<IPurchaseListener> listener() const;
    void debugLog(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    // Posts onSuccess for every pending purchase, once initialised.
    void redeliverPending();
    // Posts the answer to one purchase to the worker.
    void deliver(const std::string& name, Pending outcome);
    IapProduct paidProduct(const IapProduct& product, const std::string& transactionId) const;
    // Under mutex_: writes pending_ to the file, if there is one.
    void savePendingLocked() const;

    const std::vector<IapProduct> catalogue_;
    mutable std::mutex mutex_;
    std::shared_ptr<IPurchaseListener> listener_;
    bool initialised_ = false;
    bool debug_ = false;
    Pending nextPurchase_;
    bool failRefresh_ = false;
    std::string refreshMessage_;
    unsigned transactions_ = 0;
    std::string runToken_;        // makes this run's transaction ids unique
    std::vector<Paid> pending_;   // paid, not acknowledged
    std::vector<std::string> unreadable_;  // lines of the file that name no purchase, kept as they were
    std::string pendingFile_;
    ConfirmHook confirm_;
    std::vector<std::string> owned_;  // non-consumables bought, for restore()
    std::chrono::milliseconds delay_;
    std::unique_ptr<DelayedWorker> worker_;  // last: joined first on destruction
};

}  // namespace engine
