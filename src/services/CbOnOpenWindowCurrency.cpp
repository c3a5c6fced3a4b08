#include "services/CbOnOpenWindowCurrency.h"

#include "app/ServiceLocator.h"
#include "services/IUserService.h"

void CbOnOpenWindowCurrency::onOpen() {
    ServiceLocator::Instance()->getUserService()->addCountCurrencyByType(type_, amount_, true);
}
