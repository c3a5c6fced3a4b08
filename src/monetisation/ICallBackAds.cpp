#include "monetisation/ICallBackAds.h"

#include "app/ServiceLocator.h"
#include "services/IUserService.h"
#include "windows/IServiceModalWindow.h"

void DefaultCbAds::onEndShowAds(int coins) { ServiceLocator::Instance()->getUserService()->addMonet(coins, false); }

void CallBackAdsForShowAdsFromBank::onEndShowAds(int coins) {
    auto* locator = ServiceLocator::Instance();
    if (auto modals = locator->getServiceModalsWindow()) modals->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    locator->getUserService()->addMonet(coins, false);
}
