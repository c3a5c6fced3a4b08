/*
 * Asks the video plugin for a rewarded ad or the interstitial plugin for an unpaid one, and
 * returns whether a show was requested. The award amount and the caller's callback are handed to
 * the shared ExecutorAwardAds, while the video plugin reports to the shared ListenerAds. A
 * rewarded request that cannot be met opens a one-button notice instead.
 */
#include "monetisation/ServiceAdsImpl.h"

#include "core/GameFacts.h"
#include "core/IServiceEnvironment.h"
#include "core/ServiceLocator.h"
#include "engine/plugins/Plugins.h"
#include "engine/storage/SettingsStore.h"
#include "monetisation/ExecutorAwardAds.h"
#include "monetisation/ICallBackAds.h"
#include "monetisation/ListenerAds.h"
#include "core/Constants.h"
#include "core/IServiceModalWindow.h"

namespace {

void openNotice(const char* dataId) {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->openAnyWay(facts::window::kOneButton, dataId);
}

}  // namespace

ServiceAdsImpl::ServiceAdsImpl(int monetForVideo) : monetForVideo_(monetForVideo) {
    // A function-local static runs its initialiser once per process, so building this service
    // again does not install the listener a second time.
    static const bool listenerInstalled = [] {
        engine::Plugins::rewardedVideo().setListener(ListenerAds::getInstance());
        return true;
    }();
    (void)listenerInstalled;
    ExecutorAwardAds::getInstance()->setMonet(monetForVideo_);
}

bool ServiceAdsImpl::tryShowMonetPaidAds() { return tryShowMonetPaidAds(std::make_shared<DefaultCbAds>()); }

bool ServiceAdsImpl::tryShowMonetPaidAds(std::shared_ptr<ICallBackAds> callback) {
    if (!ServiceLocator::Instance()->getServiceEnvironment()->checkInternetConnection()) {
        openNotice(facts::data::kNoInternet);
        return false;
    }
    ExecutorAwardAds::getInstance()->setCallback(std::move(callback));
    auto& plugin = engine::Plugins::rewardedVideo();
    if (plugin.getStatus(kZoneRewarded) == 3) {
        plugin.show(kZoneRewarded);
        return true;
    }
    openNotice(facts::data::kAdsUnavailable);
    return false;
}

bool ServiceAdsImpl::tryShowUnPaidAds() {
    // A stored true here ends the call before the plugin is touched; the default of false lets the
    // ad through when nothing is stored.
    if (engine::Settings::get().getBoolForKey(Constants::getKeyWasBuy(), false)) return false;
    auto& plugin = engine::Plugins::interstitial();
    plugin.cache(kPlacementInterstitial);
    plugin.show(kPlacementInterstitial);
    return true;
}
