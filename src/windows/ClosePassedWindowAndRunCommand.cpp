/*
 * Sends the close through the window service first and only then runs the command, which may open
 * another window. Without a window service the close is skipped and the command still runs.
 */
#include "windows/ClosePassedWindowAndRunCommand.h"

#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"
#include "core/NullStrategyBtn.h"

ClosePassedWindowAndRunCommand::ClosePassedWindowAndRunCommand(std::string windowId,
                                                               std::shared_ptr<IStrategyBtn> command)
    : windowId_(std::move(windowId)), command_(command ? std::move(command) : std::make_shared<NullStrategyBtn>()) {}

void ClosePassedWindowAndRunCommand::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(windowId_);
    command_->onPressEnded();
}
