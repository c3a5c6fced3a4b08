/*
 * Picks between the bank and the no-internet notice by asking BankDoor::isOnline at each press.
 * Both commands do nothing without a window service.
 */
#include "windows/CommandOpenBank.h"

#include "core/IServiceEnvironment.h"
#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"

bool BankDoor::isOnline() {
    // A missing environment service counts as offline.
    auto environment = ServiceLocator::Instance()->getServiceEnvironment();
    return environment && environment->checkInternetConnection();
}

void CommandOpenBank::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    if (BankDoor::isOnline()) {
        modals->openAnyWay(BankDoor::kWindow, BankDoor::kData);
        return;
    }
    modals->closeAll();
    modals->openAnyWay(BankDoor::kNoInetWindow, BankDoor::kNoInetData);
}

void CommandOpenBankAndClosePassed::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    // Closed before the connection is checked, so the window goes away whichever of the two opens
    // next.
    modals->close(windowId_);
    if (BankDoor::isOnline())
        modals->openAnyWay(BankDoor::kWindow, BankDoor::kData);
    else
        modals->openAnyWay(BankDoor::kNoInetWindow, BankDoor::kNoInetData);
}
