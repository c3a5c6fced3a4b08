/*
 * Queues the crystal award window with a callback holding the amount and the currency, which is
 * cast back from its stored int.
 */
#include "services/CommandAddtionCrystall.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "core/IServiceModalWindow.h"

void CommandAddtionCrystall::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        facts::window::kAwardCrystal, facts::data::kAwardCrystal,
        std::make_shared<CbOnOpenWindowCurrency>(static_cast<TypeCurrency>(typeCurrency_), amount_));
}
