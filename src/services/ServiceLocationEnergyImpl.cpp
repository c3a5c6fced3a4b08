/*
 * Works out what energy a location costs at its current star count, and takes that energy when the
 * player has enough. The cost is computed anew on each call, so it follows the stored stars.
 */
#include "services/ServiceLocationEnergyImpl.h"

#include "core/ServiceLocator.h"
#include "services/IBalanceService.h"
#include "services/IServiceProgressLocation.h"
#include "services/IUserService.h"

// Energy equal to the cost is enough, and paying then leaves zero.
bool ServiceLocationEnergyImpl::canPlayOnLocation(const std::string& id) const {
    return ServiceLocator::Instance()->getUserService()->getEnergy() >= getEnergyForLocation(id);
}

bool ServiceLocationEnergyImpl::tryPlayOnLocation(const std::string& id) const {
    if (!canPlayOnLocation(id)) return false;
    ServiceLocator::Instance()->getUserService()->addEnergy(-getEnergyForLocation(id));
    return true;
}

int ServiceLocationEnergyImpl::getEnergyForLocation(const std::string& id) const {
    auto* locator = ServiceLocator::Instance();
    const int star = locator->getServiceProgressLocation()->getCountStar(id);
    return locator->getServiceBalance()->getNeedEnergyForLocation(energy_.getEnergyForPassLocationOnStar(id, star));
}
