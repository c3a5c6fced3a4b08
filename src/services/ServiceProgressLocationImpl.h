#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/GameFacts.h"
#include "services/ContainerWithMapIdAndStarToInt.h"
#include "services/IServiceProgressLocation.h"

class ServiceProgressLocationImpl final : public IServiceProgressLocation {
public:
    using AwardMonetTable = std::map<std::string, std::map<int, float>>;

    // The highest star count a location can reach.
    static constexpr int kMaxStar = facts::kMaxStarsPerLocation;

    // `menuIds` are the locations of the menu, in its order: the summary and
    // the star total walk them.
    ServiceProgressLocationImpl(ContainerWithMapIdAndStarToInt pointsForStar, ContainerWithMapIdAndStarToInt award,
                                ContainerWithMapIdAndStarToInt countSubject, AwardMonetTable awardMonet,
                                std::vector<std::string> menuIds = {});

    int getCountStar(const std::string& id) const override;
    int getRestPointToNextStar(const std::string& id) const override;
    void onPassedLocation(const std::string& id) const override;
    int getCountSubjectOnLocation(const std::string& id) const override;
    int getCountPointByLocation(const std::string& id) const override;
    int getAwardMoneyForPassLocation(const std::string& id) const override;
    void addListener(const std::shared_ptr<IListenerProgressLocation>& listener) const override;
    std::vector<LocationServiceDto> getAllLocationsDtos() const override;
    int getAwardPoint(const std::string& id) const override;
    // Reads the stars alone: the menu asks for the total once or twice per
    // closed location it shows.
    int getCommonStar() const override;

private:
    // Points still missing for the next star, from values already read.
    int restPointToNextStar(const std::string& id, int star, int points) const;

    ContainerWithMapIdAndStarToInt pointsForStar_;
    ContainerWithMapIdAndStarToInt award_;
    ContainerWithMapIdAndStarToInt countSubject_;
    AwardMonetTable awardMonet_;
    std::vector<std::string> menuIds_;
};
