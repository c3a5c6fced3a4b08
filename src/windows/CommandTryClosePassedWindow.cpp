/*
 * Passes the stored id to the window service's close; without the service the press does nothing.
 */
#include "windows/CommandTryClosePassedWindow.h"

#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"

void CommandTryClosePassedWindow::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(windowId_);
}
