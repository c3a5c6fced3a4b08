/*
 * Closes the window before resuming the game; a missing window service does not stop the game from
 * resuming.
 */
#include "game/CommandContinueGameImpl.h"

#include "app/ServiceLocator.h"
#include "game/IGameController.h"
#include "windows/IServiceModalWindow.h"

void CommandContinueGameImpl::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(windowId_);
    if (auto controller = controller_.lock()) controller->continueGame();
}
