/*
 * Closes the window first and then resumes; a missing window service does not keep the controller
 * from continuing.
 */
#include "game/CommandContinueGameImpl.h"

#include "core/ServiceLocator.h"
#include "core/IGameController.h"
#include "core/IServiceModalWindow.h"

void CommandContinueGameImpl::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(windowId_);
    if (auto controller = controller_.lock()) controller->continueGame();
}
