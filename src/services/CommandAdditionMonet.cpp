#include "services/CommandAdditionMonet.h"

#include "app/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "windows/IServiceModalWindow.h"

void CommandAdditionMonet::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        "ANIMATION_WINDOW", "MONET_AWARD", std::make_shared<CbOnOpenWindowCurrency>(TypeCurrency::MONET, amount_));
}
