#pragma once

#include <string>

#include "services/ReasonImpossibleOpenLocation.h"

// Which locations are open, and opening new ones for stars and coins.
class IServiceLocations {
public:
    virtual ~IServiceLocations() = default;
    virtual bool isOpenLocation(const std::string& id) const = 0;
    virtual bool canOpenLocation(const std::string& id) const = 0;
    virtual bool tryOpenLocation(const std::string& id) const = 0;
    virtual ReasonImpossibleOpenLocation getReasonIsOpen(const std::string& id) const = 0;
    // The coins opening the location costs (0 for one that is open or unknown).
    virtual int getPriceToOpen(const std::string& id) const = 0;
};
