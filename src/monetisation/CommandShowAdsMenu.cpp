/*
 * Requests a rewarded video and passes the press on only if one started.
 */
#include "monetisation/CommandShowAdsMenu.h"

#include "core/ServiceLocator.h"
#include "monetisation/IServiceAds.h"

void CommandShowAdsMenu::onPressEnded() {
    if (ServiceLocator::Instance()->getServiceAds()->tryShowMonetPaidAds() && next_) next_->onPressEnded();
}
