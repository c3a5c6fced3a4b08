/*
 * Asks the window service to close the stored window, and does nothing without that service.
 */
#include "windows/CommandTryClosePassedWindow.h"

#include "app/ServiceLocator.h"
#include "windows/IServiceModalWindow.h"

void CommandTryClosePassedWindow::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(windowId_);
}
