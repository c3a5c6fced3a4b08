/*
 * Queues the crystal window with a callback that shows the amount and reports it to PendingAwards
 * on opening; the currency type is stored as an int and cast back here.
 */
#include "services/CommandAddtionCrystall.h"

#include "app/GameFacts.h"
#include "app/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "windows/IServiceModalWindow.h"

void CommandAddtionCrystall::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        facts::window::kAwardCrystal, facts::data::kAwardCrystal,
        std::make_shared<CbOnOpenWindowCurrency>(static_cast<TypeCurrency>(typeCurrency_), amount_));
}
