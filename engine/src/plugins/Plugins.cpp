#include "engine/plugins/Plugins.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

// Plug-in callbacks run on worker threads and may look the plug-in up
// (a purchase listener asks for the product list), while the main thread
// may be replacing it: each slot is read and written under its lock. The
// plug-in that is replaced goes after the lock is released, since its
// destructor joins a worker that may be waiting for that lock.
template <class Interface, class Null>
class Slot {
public:
    std::shared_ptr<Interface> get() {
        std::lock_guard lock(mutex_);
        return plugin_;
    }
    // No count is taken: a worker must never end up holding the last one
    // (the plug-in's destructor joins that very worker).
    Interface& ref() {
        std::lock_guard lock(mutex_);
        return *plugin_;
    }
    void install(std::shared_ptr<Interface> plugin) {
        std::shared_ptr<Interface> old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(plugin_, plugin ? std::move(plugin) : std::make_shared<Null>());
        }
    }

private:
    std::mutex mutex_;
    std::shared_ptr<Interface> plugin_ = std::make_shared<Null>();
};

template <class Interface, class Null>
Slot<Interface, Null>& slot() {
    static Slot<Interface, Null> s;
    return s;
}
auto& purchaseSlot() { return slot<IPurchasePlugin, NullPurchasePlugin>(); }
auto& interstitialSlot() { return slot<IInterstitialPlugin, NullInterstitialPlugin>(); }
auto& rewardedSlot() { return slot<IRewardedVideoPlugin, NullRewardedVideoPlugin>(); }

}  // namespace

// The reference stays valid while the caller uses it: a replaced plug-in
// lives until its own workers have stopped.
IPurchasePlugin& Plugins::purchase() { return purchaseSlot().ref(); }
std::shared_ptr<IPurchasePlugin> Plugins::sharedPurchase() { return purchaseSlot().get(); }
void Plugins::installPurchase(std::shared_ptr<IPurchasePlugin> plugin) { purchaseSlot().install(std::move(plugin)); }

IInterstitialPlugin& Plugins::interstitial() { return interstitialSlot().ref(); }
std::shared_ptr<IInterstitialPlugin> Plugins::sharedInterstitial() { return interstitialSlot().get(); }
void Plugins::installInterstitial(std::shared_ptr<IInterstitialPlugin> plugin) {
    interstitialSlot().install(std::move(plugin));
}

IRewardedVideoPlugin& Plugins::rewardedVideo() { return rewardedSlot().ref(); }
std::shared_ptr<IRewardedVideoPlugin> Plugins::sharedRewardedVideo() { return rewardedSlot().get(); }
void Plugins::installRewardedVideo(std::shared_ptr<IRewardedVideoPlugin> plugin) {
    rewardedSlot().install(std::move(plugin));
}

void Plugins::resetAll() {
    installPurchase(nullptr);
    installInterstitial(nullptr);
    installRewardedVideo(nullptr);
}

}  // namespace engine
