/*
 * Keeps the location store's crystal counter current and fills its offers on request. Opening the
 * window or a crystal change rewrites the counter; a request passes a tool type to
 * HelperControllerLocStore, which fills the panels.
 */
#include "windows/ControllerLocationStore.h"

#include "core/ServiceLocator.h"
#include "services/IUserService.h"
#include "windows/HelperControllerLocStore.h"
#include "core/IServiceModalWindow.h"

void ControllerLocationStore::showCrystals() {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    auto user = locator->getUserService();
    if (!modals || !user) return;
    modals->loadDeferredText(HelperControllerLocStore::kWindow, kCrystalText,
                             std::to_string(user->getCountCurrencyByType(TypeCurrency::CRYSTALL)));
}

void ControllerLocationStore::onChange(bool, TypeUserData kind) {
    // Changes of other player data leave the counter alone.
    if (kind == TypeUserData::CRYSTALL) showCrystals();
}

void ControllerLocationStore::beforeOpen() { showCrystals(); }

void ControllerLocationStore::sendRequest(const std::string& request) {
    HelperControllerLocStore::initWithNeedType(request == "pointer" ? TypeTool::POINTER : TypeTool::TIMER);
}
