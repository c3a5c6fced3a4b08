/*
 * Searches by id and then by star with find, so an unknown id adds no empty row.
 */
#include "services/EnergyForPassLocation.h"

float EnergyForPassLocation::getEnergyForPassLocationOnStar(const std::string& id, int star) const {
    auto byId = values_.find(id);
    if (byId == values_.end()) return 0.0f;
    auto byStar = byId->second.find(star);
    return byStar == byId->second.end() ? 0.0f : byStar->second;
}
