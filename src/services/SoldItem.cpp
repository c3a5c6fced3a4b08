/*
 * Prices a sold item through the balance service, afresh on each call.
 */
#include "services/SoldItem.h"

#include "core/ServiceLocator.h"
#include "services/IBalanceService.h"

int SoldItem::getPrice() const {
    return ServiceLocator::Instance()->getServiceBalance()->getPriceSoldItem(priceKoef_, tool_);
}
