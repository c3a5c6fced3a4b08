#pragma once

#include <map>
#include <string>

#include "services/DemandForLocation.h"
#include "services/IServiceLocations.h"

class ServiceLocations final : public IServiceLocations {
public:
    // Locations the file marks open are stored as open here (once open, a
    // location stays open).
    ServiceLocations(std::map<std::string, DemandForLocation> demands, std::map<std::string, bool> openFlags);

    bool isOpenLocation(const std::string& id) const override;
    bool canOpenLocation(const std::string& id) const override;
    bool tryOpenLocation(const std::string& id) const override;
    ReasonImpossibleOpenLocation getReasonIsOpen(const std::string& id) const override;
    int getPriceToOpen(const std::string& id) const override;

private:
    int getDemandMonet(const DemandForLocation& demand) const;

    std::map<std::string, DemandForLocation> demands_;
};
