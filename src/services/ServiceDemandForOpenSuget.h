/*
 * Implements the opening conditions over a demand list fixed at construction; changes to the open
 * state go to the settings, not to this list.
 */
#pragma once

#include <vector>

#include "services/IServiceDemandOpenSuget.h"

class ServiceDemandForOpenSuget final : public IServiceDemandOpenSuget {
public:
    explicit ServiceDemandForOpenSuget(std::vector<DemandItem> demands) : demands_(std::move(demands)) {}

    bool canOpen(const std::string& id) override;
    bool isOpen(const std::string& id) override;
    bool isDue(const std::string& id) override;

protected:
    const DemandItem& findDemand(const std::string& id) const override;

private:
    std::vector<DemandItem> demands_;
    /* Returned by reference for an unknown id, so it has to live as long as the service. */
    DemandItem empty_;
};
