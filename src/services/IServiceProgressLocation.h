/*
 * Interface to the stars and points of locations and to the awards for passing them. Only
 * getCommonStar has a body here: it is built on getAllLocationsDtos, so a location left out of
 * that list adds nothing to the total.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/LocationServiceDto.h"

class IListenerProgressLocation;

// Stars and points per location, and what a won game earns.
class IServiceProgressLocation {
public:
    virtual ~IServiceProgressLocation() = default;
    virtual int getCountStar(const std::string& id) const = 0;
    virtual int getRestPointToNextStar(const std::string& id) const = 0;
    virtual void onPassedLocation(const std::string& id) const = 0;
    virtual int getCountSubjectOnLocation(const std::string& id) const = 0;
    virtual int getCountPointByLocation(const std::string& id) const = 0;
    virtual int getAwardMoneyForPassLocation(const std::string& id) const = 0;
    virtual void addListener(const std::shared_ptr<IListenerProgressLocation>& listener) const = 0;
    virtual std::vector<LocationServiceDto> getAllLocationsDtos() const = 0;
    virtual int getAwardPoint(const std::string& id) const = 0;
    // The stars of every location together.
    virtual int getCommonStar() const {
        // Locations with 3, 0 and 2 stars give 5, and an empty list gives 0.
        int total = 0;
        for (const auto& dto : getAllLocationsDtos()) total += dto.countStar;
        return total;
    }
};
