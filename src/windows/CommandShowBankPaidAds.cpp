/*
 * Asks the ads service for the paid video, with a new reward callback for each press; without the
 * service nothing happens.
 */
#include "windows/CommandShowBankPaidAds.h"

#include "core/ServiceLocator.h"
#include "monetisation/ICallBackAds.h"
#include "monetisation/IServiceAds.h"

void CommandShowBankPaidAds::onPressEnded() {
    if (auto ads = ServiceLocator::Instance()->getServiceAds())
        ads->tryShowMonetPaidAds(std::make_shared<CallBackAdsForShowAdsFromBank>());
}
