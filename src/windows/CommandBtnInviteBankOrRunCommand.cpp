/*
 * Tries to buy one energy tool from the store service and, by the result, either runs the wrapped
 * command or opens the bank invitation.
 */
#include "windows/CommandBtnInviteBankOrRunCommand.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IServiceStore.h"
#include "core/IServiceModalWindow.h"
#include "core/NullStrategyBtn.h"

CommandBtnInviteBankOrRunCommand::CommandBtnInviteBankOrRunCommand(std::shared_ptr<IStrategyBtn> command)
    : command_(command ? std::move(command) : std::make_shared<NullStrategyBtn>()) {}

void CommandBtnInviteBankOrRunCommand::onPressEnded() {
    auto store = ServiceLocator::Instance()->getServiceStore();
    // A missing store service counts as a failed purchase, so it leads to the invitation too.
    if (store && store->tryBuyTool(TypeTool::ENERGETIC, 1).ok) {
        command_->onPressEnded();
        return;
    }
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->openAnyWay(facts::window::kBankInvite, facts::data::kBankInvite);
}
