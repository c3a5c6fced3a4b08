/*
 * Gives a bank button its press feedback and starts the in-app purchase of its product on release.
 */
#include "windows/BuyBtnBank.h"

#include "core/ServiceLocator.h"
#include "monetisation/IServiceIAP.h"
#include "windows/ACommandZoomBtn.h"

void BuyBtnBank::onPressBegan(engine::Node* button) { ACommandZoomBtn::shrink(button); }
void BuyBtnBank::onPressCancelled(engine::Node* button) { ACommandZoomBtn::restoreSize(button); }

void BuyBtnBank::onPressEnded(engine::Node* button) { ACommandZoomBtn::restoreSize(button); }

// Without a purchase service the release does nothing; a cancelled press never gets here.
void BuyBtnBank::onPressEnded() {
    if (auto iap = ServiceLocator::Instance()->getServiceIAP()) iap->purchase(productId_);
}
