#pragma once

#include <chrono>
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
// the host says otherwise for the next one. The worker is joined when the
// plug-in is destroyed; answers still pending then are dropped.
class SandboxPurchasePlugin final : public IPurchasePlugin {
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
    void refresh() override;
    void restore() override;
    void setDebug(bool on) override;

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
    std::shared_ptr<IPurchaseListener> listener() const;
    void debugLog(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

    const std::vector<IapProduct> catalogue_;
    mutable std::mutex mutex_;
    std::shared_ptr<IPurchaseListener> listener_;
    bool initialised_ = false;
    bool debug_ = false;
    Pending nextPurchase_;
    bool failRefresh_ = false;
    std::string refreshMessage_;
    unsigned transactions_ = 0;
    std::vector<std::string> owned_;  // non-consumables bought, for restore()
    std::chrono::milliseconds delay_;
    std::unique_ptr<DelayedWorker> worker_;  // last: joined first on destruction
};

}  // namespace engine
