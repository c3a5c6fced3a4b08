/*
 * Two ways to credit coins when a video ends: one adds them directly, the other first opens the
 * award window with the amount. Without a modal service the second still adds the coins.
 */
#include "monetisation/ICallBackAds.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IUserService.h"
#include "services/AwardAmount.h"
#include "core/IServiceModalWindow.h"

void DefaultCbAds::onEndShowAds(int coins) { ServiceLocator::Instance()->getUserService()->addMonet(coins, false); }

void CallBackAdsForShowAdsFromBank::onEndShowAds(int coins) {
    auto* locator = ServiceLocator::Instance();
    if (auto modals = locator->getServiceModalsWindow()) {
        modals->openAnyWay(facts::window::kAwardMonet, facts::data::kAwardMonet);
        AwardAmount::show(facts::window::kAwardMonet, coins);
    }
    locator->getUserService()->addMonet(coins, false);
}
