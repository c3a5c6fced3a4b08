#pragma once

#include <memory>

#include "engine/plugins/InterstitialPlugin.h"
#include "engine/plugins/PurchasePlugin.h"
#include "engine/plugins/RewardedVideoPlugin.h"

namespace engine {

// Null plug-ins: the defaults until a host installs real ones or sandboxes.
// They accept every call and never answer; no product exists and no video is
// ever ready.
class NullPurchasePlugin final : public IPurchasePlugin {
public:
    void init() override {}
    void setListener(std::shared_ptr<IPurchaseListener>) override {}
    std::vector<IapProduct> getProducts() const override { return {}; }
    void purchase(const std::string&) override {}
    void acknowledge(const std::string&) override {}
    void refresh() override {}
    void restore() override {}
    void setDebug(bool) override {}
};

class NullInterstitialPlugin final : public IInterstitialPlugin {
public:
    void init() override {}
    void cache(const std::string&) override {}
    void show(const std::string&) override {}
};

class NullRewardedVideoPlugin final : public IRewardedVideoPlugin {
public:
    void init() override {}
    void setListener(std::shared_ptr<IRewardedVideoListener>) override {}
    int getStatus(const std::string&) const override { return RewardedVideoStatus::kInvalid; }
    void show(const std::string&) override {}
};

// The process-wide plug-ins. Install from the main thread, before the game
// uses them (hosts at start-up, tests in their set-up). Replacing a sandbox
// destroys it once nobody else holds it, which joins its worker thread.
// Hosts call resetAll() before tearing down the scheduler, so that no
// callback outlives the queue it posts to.
class Plugins {
public:
    static IPurchasePlugin& purchase();
    static std::shared_ptr<IPurchasePlugin> sharedPurchase();
    static void installPurchase(std::shared_ptr<IPurchasePlugin> plugin);  // nullptr: null plug-in

    static IInterstitialPlugin& interstitial();
    static std::shared_ptr<IInterstitialPlugin> sharedInterstitial();
    static void installInterstitial(std::shared_ptr<IInterstitialPlugin> plugin);

    static IRewardedVideoPlugin& rewardedVideo();
    static std::shared_ptr<IRewardedVideoPlugin> sharedRewardedVideo();
    static void installRewardedVideo(std::shared_ptr<IRewardedVideoPlugin> plugin);

    // Puts the null plug-ins back.
    static void resetAll();
};

}  // namespace engine
