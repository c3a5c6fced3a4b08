/*
 * Prepares the bank's tab and the location store's offers, then opens the store; without a window
 * service nothing runs, not even the command.
 */
#include "windows/CommandOpenLocationStore.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "windows/HelperControllerLocStore.h"
#include "core/IServiceModalWindow.h"
#include "core/NullStrategyBtn.h"

CommandOpenLocationStore::CommandOpenLocationStore(std::string request, std::shared_ptr<IStrategyBtn> command)
    : request_(std::move(request)), command_(command ? std::move(command) : std::make_shared<NullStrategyBtn>()) {}

void CommandOpenLocationStore::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->sendRequestToModalController(facts::window::kBank, "crystall");
    modals->sendRequestToModalController(HelperControllerLocStore::kWindow, request_);
    // Has to follow the request above: the refill would otherwise overwrite the buy commands that
    // the end-of-game hook puts on the offers.
    command_->onPressEnded();
    modals->tryOpen(HelperControllerLocStore::kWindow, kData);
}
