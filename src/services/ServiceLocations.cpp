/*
 * Tells which locations are open, what the closed ones still demand, and opens one for coins. Open
 * flags live in the location database and demands in a map filled at construction. Stars are only
 * compared with the demand; coins are the only thing spent.
 */
#include "services/ServiceLocations.h"

#include "core/ServiceLocator.h"
#include "services/DbLocationStatus.h"
#include "services/IBalanceService.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"

ServiceLocations::ServiceLocations(std::map<std::string, DemandForLocation> demands,
                                   std::map<std::string, bool> openFlags)
    : demands_(std::move(demands)) {
    auto* db = DbLocationStatus::getInstance();
    // The stored flag and the file's flag are or-ed, so a location the player has opened stays
    // open even when the file marks it closed.
    for (const auto& [id, open] : openFlags) db->setLocationIsOpen(id, db->isLocationOpen(id) || open);
}

int ServiceLocations::getDemandMonet(const DemandForLocation& demand) const {
    return ServiceLocator::Instance()->getServiceBalance()->getDemandMonetForOpenLocation(demand.monet);
}

bool ServiceLocations::isOpenLocation(const std::string& id) const {
    return DbLocationStatus::getInstance()->isLocationOpen(id);
}

bool ServiceLocations::canOpenLocation(const std::string& id) const {
    auto it = demands_.find(id);
    if (it == demands_.end()) return false;
    auto user = ServiceLocator::Instance()->getUserService();
    return user->getMonet() >= getDemandMonet(it->second) && user->getCommonStar() >= it->second.star;
}

bool ServiceLocations::tryOpenLocation(const std::string& id) const {
    if (isOpenLocation(id)) return false;
    if (!canOpenLocation(id)) return false;
    // at() finds the id because canOpenLocation has just refused ids without a demand.
    const int price = getDemandMonet(demands_.at(id));
    // Paying and opening land together or not at all; the flush of the open
    // flag takes effect with the commit.
    StoredChange change;
    ServiceLocator::Instance()->getUserService()->addMonet(-price);
    DbLocationStatus::getInstance()->setLocationIsOpen(id, true);
    return change.commit();
}

ReasonImpossibleOpenLocation ServiceLocations::getReasonIsOpen(const std::string& id) const {
    if (isOpenLocation(id)) return {true, 0, 0};
    auto it = demands_.find(id);
    // An id without a demand has nothing missing and is reported as open here, while
    // canOpenLocation answers false for it.
    if (it == demands_.end()) return {true, 0, 0};
    auto user = ServiceLocator::Instance()->getUserService();
    const int demandMonet = getDemandMonet(it->second);
    const int monet = user->getMonet();
    const int stars = user->getCommonStar();
    ReasonImpossibleOpenLocation reason;
    reason.isOpen = false;
    // With a demand of 500 coins, owning 320 gives 180 missing, and owning 600 gives 0, not -100.
    reason.monetMissing = monet < demandMonet ? demandMonet - monet : 0;
    reason.starMissing = stars < it->second.star ? it->second.star - stars : 0;
    return reason;
}

int ServiceLocations::getPriceToOpen(const std::string& id) const {
    // Zero stands for an open location and for an id without a demand.
    if (isOpenLocation(id)) return 0;
    auto it = demands_.find(id);
    return it == demands_.end() ? 0 : getDemandMonet(it->second);
}
