/*
 * Credits the coins passed in by the caller, either silently or after opening the award window.
 * Neither class keeps state, so each call to onEndShowAds adds the coins again.
 */
#include "monetisation/ICallBackAds.h"

#include "app/GameFacts.h"
#include "app/ServiceLocator.h"
#include "services/IUserService.h"
#include "windows/AwardAmount.h"
#include "windows/IServiceModalWindow.h"

void DefaultCbAds::onEndShowAds(int coins) { ServiceLocator::Instance()->getUserService()->addMonet(coins, false); }

void CallBackAdsForShowAdsFromBank::onEndShowAds(int coins) {
    auto* locator = ServiceLocator::Instance();
    // A null window service skips the display but not the payment.
    if (auto modals = locator->getServiceModalsWindow()) {
        modals->openAnyWay(facts::window::kAwardMonet, facts::data::kAwardMonet);
        AwardAmount::show(facts::window::kAwardMonet, coins);
    }
    locator->getUserService()->addMonet(coins, false);
}
