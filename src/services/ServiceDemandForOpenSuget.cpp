/*
 * Decides when a diary entry may open and keeps its open flag in the settings store. isDue only
 * reads, while canOpen also writes the flag, so a caller that just wants to look must use isDue.
 */
#include "services/ServiceDemandForOpenSuget.h"

#include "core/ServiceLocator.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/IServiceLocations.h"
#include "services/IServiceProgressLocation.h"

const DemandItem& IServiceDemandOpenSuget::getDemandItemByid(const std::string& id) const { return findDemand(id); }

void IServiceDemandOpenSuget::setIsOpen(const std::string& id, bool flag) {
    // A refused write is logged by the store; the entry keeps its state.
    static_cast<void>(engine::Settings::get().setBoolForKey(Constants::getKeyForSugetItem() + id, flag));
}

const DemandItem& ServiceDemandForOpenSuget::findDemand(const std::string& id) const {
    for (const auto& demand : demands_)
        if (demand.sugetId == id) return demand;
    return empty_;
}

bool ServiceDemandForOpenSuget::isOpen(const std::string& id) {
    // The demand's own flag serves as the default, for an entry with nothing stored yet.
    return engine::Settings::get().getBoolForKey(Constants::getKeyForSugetItem() + id, findDemand(id).isOpen);
}

bool ServiceDemandForOpenSuget::isDue(const std::string& id) {
    if (isOpen(id)) return false;
    const DemandItem& demand = findDemand(id);
    auto* locator = ServiceLocator::Instance();
    // One met condition is enough. The star count has to equal the demanded value exactly.
    return demand.canOpen || locator->getServiceLocations()->isOpenLocation(demand.canOpenLocationId) ||
           locator->getServiceProgressLocation()->getCountStar(demand.starOnLocationId) == demand.starOnLocationValue;
}

// Storing the flag makes the next isDue false, so an entry is opened once.
bool ServiceDemandForOpenSuget::canOpen(const std::string& id) {
    if (!isDue(id)) return false;
    setIsOpen(id, true);
    return true;
}
