/*
 * Locks the controller before touching the windows, so once the game is gone the press closes
 * nothing.
 */
#include "game/CommandUseTime.h"

#include "core/ServiceLocator.h"
#include "core/IGameController.h"
#include "core/IServiceModalWindow.h"

void CommandUseTime::onPressEnded() {
    auto controller = controller_.lock();
    if (!controller) return;
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->closeAll();
    controller->tryUseWatchTool();
}
