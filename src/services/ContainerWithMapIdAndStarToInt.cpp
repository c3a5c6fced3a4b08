/*
 * Two find calls, id first and then star, keep a lookup from inserting entries into the table.
 */
#include "services/ContainerWithMapIdAndStarToInt.h"

int ContainerWithMapIdAndStarToInt::getValue(const std::string& id, int star) const {
    auto byId = values_.find(id);
    if (byId == values_.end()) return 0;
    auto byStar = byId->second.find(star);
    return byStar == byId->second.end() ? 0 : byStar->second;
}
