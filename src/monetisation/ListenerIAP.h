#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameFacts.h"
#include "engine/plugins/PurchasePlugin.h"
#include "monetisation/BuyItemMapped.h"
#include "monetisation/ProductIAP.h"

// The purchase plug-in's listener. Its callbacks may run on any thread:
// they change no game state themselves; crediting runs in a task on the
// main thread, and the lists are read and replaced under the mutex.
class ListenerIAP final : public engine::IPurchaseListener {
public:
    // Created on first use, and then registered as the plug-in's listener.
    static ListenerIAP* Instance();

    void onInitialized(bool ok) override;
    void onSuccess(const engine::IapProduct& product) override;
    void onFailure(const engine::IapProduct& product, const std::string& message) override;
    void onCanceled(const engine::IapProduct& product) override;
    void onRestored(const engine::IapProduct& product) override;
    void onProductRequestSuccess(const std::vector<engine::IapProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

    // Posts the crediting of the pack named `name` to the main thread. A
    // transaction id that was granted before grants nothing again (it is
    // only acknowledged); an empty one is granted every time. A purchase
    // that arrives before the packs are known (a store delivers the kept
    // ones as soon as it has a listener) waits for setBuyItems; one that
    // names no pack is logged and neither granted nor acknowledged, so the
    // store keeps it for a game that knows it.
    void onBuy(const std::string& name, const std::string& transactionId = {});
    // The stored key that records a granted transaction.
    static std::string grantedKey(const std::string& transactionId);

    bool isInitialized() const { return initialized_.load(); }
    // Sets the packs, then hands on the purchases that waited for them.
    void setBuyItems(std::vector<std::shared_ptr<BuyItemMapped>> packs);
    std::vector<std::shared_ptr<BuyItemMapped>> getBuyItems() const;
    std::vector<std::shared_ptr<ProductIAP>> getProducts() const;
    std::shared_ptr<ProductIAP> getProductById(const std::string& id) const;

    static constexpr const char* kWindowCrystall = facts::window::kAwardCrystal;
    static constexpr const char* kDataCrystall = facts::data::kAwardCrystal;
    static constexpr const char* kWindowMonet = facts::window::kAwardMonet;
    static constexpr const char* kDataMonet = facts::data::kAwardMonet;

private:
    ListenerIAP() = default;
    void takeProductsFromPlugin();
    // Main thread: the transaction record, the flag and the pack's
    // currencies, as one stored change; then the acknowledgement and the
    // award windows.
    static void credit(const std::shared_ptr<BuyItemMapped>& pack, const std::string& transactionId);

    struct Delivery {
        std::string name;
        std::string transactionId;
    };

    std::atomic<bool> initialized_{false};
    // Under the mutex, like the products: the store's thread reads them.
    bool packsSet_ = false;
    std::vector<std::shared_ptr<BuyItemMapped>> packs_;
    std::vector<Delivery> beforePacks_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<ProductIAP>> products_;
};
