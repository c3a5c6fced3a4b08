#include "services/ServiceProgressLocationImpl.h"

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "engine/core/Log.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "services/PendingAwards.h"
#include "services/IBalanceService.h"
#include "services/ProgressLocationDB.h"
#include "services/StoredChange.h"

ServiceProgressLocationImpl::ServiceProgressLocationImpl(ContainerWithMapIdAndStarToInt pointsForStar,
                                                         ContainerWithMapIdAndStarToInt award,
                                                         ContainerWithMapIdAndStarToInt countSubject,
                                                         AwardMonetTable awardMonet,
                                                         std::vector<std::string> menuIds)
    : pointsForStar_(std::move(pointsForStar)),
      award_(std::move(award)),
      countSubject_(std::move(countSubject)),
      awardMonet_(std::move(awardMonet)),
      menuIds_(std::move(menuIds)) {}

int ServiceProgressLocationImpl::getCountStar(const std::string& id) const {
    return ProgressLocationDB::getInstance()->getCountStarByLocation(id);
}

int ServiceProgressLocationImpl::getRestPointToNextStar(const std::string& id) const {
    const int star = getCountStar(id);
    if (star == kMaxStar) return 0;
    return restPointToNextStar(id, star, getCountPointByLocation(id));
}

int ServiceProgressLocationImpl::restPointToNextStar(const std::string& id, int star, int points) const {
    if (star == kMaxStar) return 0;
    return pointsForStar_.getValue(id, star + 1) - points;
}

void ServiceProgressLocationImpl::onPassedLocation(const std::string& id) const {
    const int star = getCountStar(id);
    const int award = getAwardPoint(id);
    const int rest = getRestPointToNextStar(id);
    const int monet = getAwardMoneyForPassLocation(id);

    auto* app = ControllerApp::getInstance();
    auto* db = ProgressLocationDB::getInstance();
    // What the win earns is stored with the pass, in one change, as amounts
    // waiting for their windows, which pay them in the menu. Every pass pays its coins, also at the top
    // star count. Five stars is the ceiling: past it a pass would keep
    // adding stars and crystals without end, and star totals would outgrow
    // the energy table.
    const bool belowCeiling = star < kMaxStar;
    const bool gainsStar = belowCeiling && award >= rest;
    StoredChange change;
    PendingAwards::storeForWindow(TypeCurrency::MONET, monet);
    if (gainsStar) {
        db->setCountStar(id, star + 1);
        // The surplus carries over, but never into a second star.
        db->setCountPointProgressByLocation(id, award - rest);
        PendingAwards::storeForWindow(TypeCurrency::CRYSTALL, star + 1);
    } else if (belowCeiling) {
        db->setCountPointProgressByLocation(id, getCountPointByLocation(id) + award);
    }
    // A refused change keeps the location as it was and tells no listener
    // (the change holds their notifications back); nothing may follow it.
    if (!change.commit()) {
        ENGINE_LOG_ERROR("progress of location '%s' was not stored; its stars, points and awards stay as they were",
                         engine::Log::printable(id).c_str());
        return;
    }
    // The windows follow only what is stored.
    app->addDeferedCommand(std::make_shared<CommandAdditionMonet>(monet));
    PendingAwards::promiseWindow(TypeCurrency::MONET, monet);
    if (gainsStar) {
        app->addDeferedCommand(std::make_shared<CommandAddtionCrystall>(star + 1));
        PendingAwards::promiseWindow(TypeCurrency::CRYSTALL, star + 1);
    }
}

int ServiceProgressLocationImpl::getCountSubjectOnLocation(const std::string& id) const {
    return countSubject_.getValue(id, getCountStar(id));
}

int ServiceProgressLocationImpl::getCountPointByLocation(const std::string& id) const {
    return ProgressLocationDB::getInstance()->getCountPointProgressByLocation(id);
}

int ServiceProgressLocationImpl::getAwardMoneyForPassLocation(const std::string& id) const {
    const int star = getCountStar(id);
    auto byId = awardMonet_.find(id);
    if (byId == awardMonet_.end()) return 0;
    auto byStar = byId->second.find(star);
    if (byStar == byId->second.end()) return 0;
    return ServiceLocator::Instance()->getServiceBalance()->getAwardMonetForPassedLocation(byStar->second);
}

void ServiceProgressLocationImpl::addListener(const std::shared_ptr<IListenerProgressLocation>& listener) const {
    ProgressLocationDB::getInstance()->addListener(listener);
}

std::vector<LocationServiceDto> ServiceProgressLocationImpl::getAllLocationsDtos() const {
    std::vector<LocationServiceDto> result;
    for (const auto& id : menuIds_) {
        LocationServiceDto dto;
        dto.id = id;
        // Each value is read once: the star total is summed from these for
        // every closed location the menu shows.
        dto.countStar = getCountStar(dto.id);
        dto.countPoint = getCountPointByLocation(dto.id);
        dto.restPointToNextStar = restPointToNextStar(dto.id, dto.countStar, dto.countPoint);
        result.push_back(std::move(dto));
    }
    return result;
}

int ServiceProgressLocationImpl::getCommonStar() const {
    int total = 0;
    for (const auto& id : menuIds_) total += getCountStar(id);
    return total;
}

int ServiceProgressLocationImpl::getAwardPoint(const std::string& id) const {
    return award_.getValue(id, getCountStar(id));
}
