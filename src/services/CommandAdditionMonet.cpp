/*
 * Queues the coin award window together with a callback that shows and pays the amount only once
 * that window opens.
 */
#include "services/CommandAdditionMonet.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/CbOnOpenWindowCurrency.h"
#include "core/IServiceModalWindow.h"

void CommandAdditionMonet::onPressEnded() {
    ServiceLocator::Instance()->getServiceModalsWindow()->putInQueue(
        facts::window::kAwardMonet, facts::data::kAwardMonet,
        std::make_shared<CbOnOpenWindowCurrency>(TypeCurrency::MONET, amount_));
}
