/*
 * Closes the windows before spending the watch; with the controller gone it returns first and
 * leaves them open.
 */
#include "game/CommandUseTime.h"

#include "app/ServiceLocator.h"
#include "game/IGameController.h"
#include "windows/IServiceModalWindow.h"

void CommandUseTime::onPressEnded() {
    auto controller = controller_.lock();
    if (!controller) return;
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->closeAll();
    controller->tryUseWatchTool();
}
