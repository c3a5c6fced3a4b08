#include "services/CommandAddtionCrystall.h"

#include "app/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "windows/IServiceModalWindow.h"

void CommandAddtionCrystall::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD",
        std::make_shared<CbOnOpenWindowCurrency>(static_cast<TypeCurrency>(typeCurrency_), amount_));
}
