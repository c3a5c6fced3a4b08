/*
 * Stands in for the video, interstitial, purchase and connectivity interfaces with objects whose
 * public fields a test sets and reads directly. Recorded calls are kept in arrival order, so a
 * test can compare whole sequences. Only FakePurchase has a mutex: its product list and
 * acknowledged ids can be used from several threads through the member functions, while its
 * purchases vector and its listener are unguarded and need one thread at a time.
 */
#pragma once

// Plug-in fakes for the advert and purchase tests: they record what the game
// asks of them and answer as the test sets them up.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/IServiceEnvironment.h"
#include "engine/plugins/Plugins.h"

namespace services_test {

class FakeRewardedVideo final : public engine::IRewardedVideoPlugin {
public:
    int status = engine::RewardedVideoStatus::kReady;
    std::vector<std::string> shown;
    std::shared_ptr<engine::IRewardedVideoListener> listener;
    int setListenerCalls = 0;
    void init() override {}
    void setListener(std::shared_ptr<engine::IRewardedVideoListener> l) override {
        listener = std::move(l);
        ++setListenerCalls;
    }
    int getStatus(const std::string&) const override { return status; }
    void show(const std::string& zone) override { shown.push_back(zone); }
};

class FakeInterstitial final : public engine::IInterstitialPlugin {
public:
    // Both kinds of call share one list so that their relative order is kept: caching and then
    // showing "p" leaves "cache p", "show p".
    std::vector<std::string> calls;
    void init() override {}
    void cache(const std::string& p) override { calls.push_back("cache " + p); }
    void show(const std::string& p) override { calls.push_back("show " + p); }
};

class FakePurchase final : public engine::IPurchasePlugin {
public:
    std::vector<engine::IapProduct> products;
    std::vector<std::string> purchases;
    std::shared_ptr<engine::IPurchaseListener> listener;
    void init() override {}
    void setListener(std::shared_ptr<engine::IPurchaseListener> l) override { listener = std::move(l); }
    // The copy is made under the lock, so a caller can walk its list while another thread calls
    // setProducts. Reading the public field directly would skip that protection.
    std::vector<engine::IapProduct> getProducts() const override {
        std::lock_guard lock(mutex_);
        return products;
    }
    void setProducts(std::vector<engine::IapProduct> p) {
        std::lock_guard lock(mutex_);
        products = std::move(p);
    }
    void purchase(const std::string& name) override { purchases.push_back(name); }
    void acknowledge(const std::string& transactionId) override {
        std::lock_guard lock(mutex_);
        acknowledged.push_back(transactionId);
    }
    std::vector<std::string> acknowledgedIds() const {
        std::lock_guard lock(mutex_);
        return acknowledged;
    }
    void refresh() override {}
    void restore() override {}
    void setDebug(bool) override {}

private:
    std::vector<std::string> acknowledged;
    // Mutable because the const readers lock it too.
    mutable std::mutex mutex_;
};

class FakeEnvironment final : public IServiceEnvironment {
public:
    bool online = true;
    bool checkInternetConnection() const override { return online; }
    bool tryOpenUrl(const std::string&) const override { return online; }
};

inline engine::IapProduct product(const std::string& name, const std::string& id) {
    engine::IapProduct p;
    p.name = name;
    p.id = id;
    p.title = "Pack " + name;
    p.priceValue = 1.99f;
    p.localizedPrice = "$1.99";
    p.currencyCode = "USD";
    return p;
}

}  // namespace services_test
