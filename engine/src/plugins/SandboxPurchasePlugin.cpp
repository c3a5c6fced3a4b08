#include "engine/plugins/SandboxPurchasePlugin.h"

#include <algorithm>
#include <cstdarg>

#include "DelayedWorker.h"
#include "engine/core/Log.h"

namespace engine {

SandboxPurchasePlugin::SandboxPurchasePlugin(std::vector<IapProduct> catalogue, std::chrono::milliseconds delay)
    : catalogue_(std::move(catalogue)), delay_(delay), worker_(std::make_unique<DelayedWorker>()) {}

SandboxPurchasePlugin::~SandboxPurchasePlugin() {
    // Before any member goes: a task that is running still reads them.
    worker_->stop();
}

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
                initialised_ = !catalogue_.empty();
                ok = initialised_;
            }
            ENGINE_LOG_INFO("sandbox purchase: initialised (%s)", ok ? "ok" : "no products");
            if (auto l = listener()) l->onInitialized(ok);
        },
        delay());
}

void SandboxPurchasePlugin::setListener(std::shared_ptr<IPurchaseListener> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

std::vector<IapProduct> SandboxPurchasePlugin::getProducts() const {
    std::lock_guard lock(mutex_);
    return initialised_ ? catalogue_ : std::vector<IapProduct>{};
}

void SandboxPurchasePlugin::purchase(const std::string& name) {
    Pending outcome;
    {
        // The outcome belongs to the request, not to the moment of delivery:
        // a setter called after purchase() applies to the next one.
        std::lock_guard lock(mutex_);
        outcome = std::exchange(nextPurchase_, Pending{});
    }
    debugLog("sandbox purchase: purchase \"%s\"", name.c_str());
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
            unsigned n;
            {
                std::lock_guard lock(mutex_);
                n = ++transactions_;
                if (product.type == "non_consumable" &&
                    std::find(owned_.begin(), owned_.end(), product.name) == owned_.end())
                    owned_.push_back(product.name);
            }
            product.transactionId = "sandbox." + std::to_string(n);
            product.receipt = "sandbox-receipt:" + product.id + ":" + product.transactionId;
            product.receiptCipheredPayload = "sandbox-payload:" + product.transactionId;
            ENGINE_LOG_INFO("sandbox purchase: \"%s\" bought, transaction %s", name.c_str(),
                            product.transactionId.c_str());
            if (l) l->onSuccess(product);
        },
        delay());
}

void SandboxPurchasePlugin::refresh() {
    bool fail;
    std::string message;
    {
        std::lock_guard lock(mutex_);
        fail = std::exchange(failRefresh_, false);
        message = std::move(refreshMessage_);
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
                owned = owned_;
            }
            std::shared_ptr<IPurchaseListener> l = listener();
            if (!l) return;
            for (const auto& name : owned) {
                const auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                                             [&](const IapProduct& p) { return p.name == name; });
                if (it != catalogue_.end()) l->onRestored(*it);
            }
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
    nextPurchase_ = Pending{outcome, std::move(message)};
}

void SandboxPurchasePlugin::failNextRefresh(std::string message) {
    std::lock_guard lock(mutex_);
    failRefresh_ = true;
    refreshMessage_ = message.empty() ? "product request failed" : std::move(message);
}

void SandboxPurchasePlugin::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

std::chrono::milliseconds SandboxPurchasePlugin::delay() const {
    std::lock_guard lock(mutex_);
    return delay_;
}

void SandboxPurchasePlugin::waitUntilIdle() { worker_->waitUntilIdle(); }

}  // namespace engine
