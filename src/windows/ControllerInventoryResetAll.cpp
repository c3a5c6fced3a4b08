/*
 * Turns off both category tabs of one window, so that a tab command running it can then light its
 * own.
 */
#include "windows/ControllerInventoryResetAll.h"

#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"

void ControllerInventoryResetAll::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->loadTexturesToBtn(windowId_, "tools_btn", "modals/inventory/images/button_tools_off.png",
                              "modals/inventory/images/button_tools_on.png");
    // Order 0 puts the button below a selected tab, which ControllerInventoryModalTools raises to
    // 1.
    modals->setLocalZOrder(windowId_, "tools_btn", 0);
    modals->loadTexturesToBtn(windowId_, "energy_btn", "modals/inventory/images/button_energy_off.png",
                              "modals/inventory/images/button_energy_on.png");
    modals->setLocalZOrder(windowId_, "energy_btn", 0);
}
