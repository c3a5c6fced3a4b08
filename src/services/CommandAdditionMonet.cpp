/*
 * Queues the coin window with a callback that shows the amount and reports it to PendingAwards on
 * opening; pressing adds no coins itself.
 */
#include "services/CommandAdditionMonet.h"

#include "app/GameFacts.h"
#include "app/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "windows/IServiceModalWindow.h"

void CommandAdditionMonet::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        facts::window::kAwardMonet, facts::data::kAwardMonet,
        std::make_shared<CbOnOpenWindowCurrency>(TypeCurrency::MONET, amount_));
}
