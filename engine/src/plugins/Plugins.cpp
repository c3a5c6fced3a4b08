#include "engine/plugins/Plugins.h"

namespace engine {
namespace {
template <class Interface, class Null>
std::shared_ptr<Interface>& slot() {
    static std::shared_ptr<Interface> plugin = std::make_shared<Null>();
    return plugin;
}
auto& purchaseSlot() { return slot<IPurchasePlugin, NullPurchasePlugin>(); }
auto& interstitialSlot() { return slot<IInterstitialPlugin, NullInterstitialPlugin>(); }
auto& rewardedSlot() { return slot<IRewardedVideoPlugin, NullRewardedVideoPlugin>(); }
}  // namespace

IPurchasePlugin& Plugins::purchase() { return *purchaseSlot(); }
std::shared_ptr<IPurchasePlugin> Plugins::sharedPurchase() { return purchaseSlot(); }
void Plugins::installPurchase(std::shared_ptr<IPurchasePlugin> plugin) {
    purchaseSlot() = plugin ? std::move(plugin) : std::make_shared<NullPurchasePlugin>();
}

IInterstitialPlugin& Plugins::interstitial() { return *interstitialSlot(); }
std::shared_ptr<IInterstitialPlugin> Plugins::sharedInterstitial() { return interstitialSlot(); }
void Plugins::installInterstitial(std::shared_ptr<IInterstitialPlugin> plugin) {
    interstitialSlot() = plugin ? std::move(plugin) : std::make_shared<NullInterstitialPlugin>();
}

IRewardedVideoPlugin& Plugins::rewardedVideo() { return *rewardedSlot(); }
std::shared_ptr<IRewardedVideoPlugin> Plugins::sharedRewardedVideo() { return rewardedSlot(); }
void Plugins::installRewardedVideo(std::shared_ptr<IRewardedVideoPlugin> plugin) {
    rewardedSlot() = plugin ? std::move(plugin) : std::make_shared<NullRewardedVideoPlugin>();
}

void Plugins::resetAll() {
    installPurchase(nullptr);
    installInterstitial(nullptr);
    installRewardedVideo(nullptr);
}

}  // namespace engine
