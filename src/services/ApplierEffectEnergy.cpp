#include "services/ApplierEffectEnergy.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IBalanceService.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"
#include "core/IServiceModalWindow.h"

void ApplierEffectEnergy::apply(TypeTool tool) {
    if (tool != TypeTool::ENERGETIC) return;
    auto it = energyByTool_.find(TypeTool::ENERGETIC);
    if (it == energyByTool_.end()) return;
    auto* locator = ServiceLocator::Instance();
    // The award window shows what is stored: inside the tool's change it
    // waits for the commit (and never opens for a change that is refused).
    StoredChange::notifyWhenCommitted([] {
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (!modals) return;
        // Used from the inventory: show the award over it at once.
        if (modals->isOpened(facts::window::kInventory))
            modals->openAnyWay(facts::window::kAwardEnergy, facts::data::kAwardEnergy);
        else
            modals->putInQueue(facts::window::kAwardEnergy, facts::data::kAwardEnergy);
    });
    locator->getUserService()->addEnergy(locator->getServiceBalance()->getVarIncreaseEnergy() + it->second, true);
}
