#pragma once

#include <string>

// What a game on a location costs in energy.
class IServiceLocationEnergy {
public:
    virtual ~IServiceLocationEnergy() = default;
    virtual bool canPlayOnLocation(const std::string& id) const = 0;
    virtual bool tryPlayOnLocation(const std::string& id) const = 0;
    virtual int getEnergyForLocation(const std::string& id) const = 0;
};
