#pragma once

#include <string>

#include "services/DemandItem.h"

// Whether diary entries are open, and opening them when their demand is met.
class IServiceDemandOpenSuget {
public:
    virtual ~IServiceDemandOpenSuget() = default;
    // True only when the entry was closed and opens now (its flag is stored).
    virtual bool canOpen(const std::string& id) = 0;
    virtual bool isOpen(const std::string& id) = 0;
    // True when canOpen would open the entry now; opens nothing.
    virtual bool isDue(const std::string& id) { (void)id; return false; }

    const DemandItem& getDemandItemByid(const std::string& id) const;
    void setIsOpen(const std::string& id, bool flag);

protected:
    virtual const DemandItem& findDemand(const std::string& id) const = 0;
};
