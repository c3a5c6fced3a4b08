/*
 * Tells what a play on a location costs in energy and takes the payment; only the energy table is
 * kept here, while stars and energy are read through other services.
 */
#pragma once

#include "services/EnergyForPassLocation.h"
#include "services/IServiceLocationEnergy.h"

class ServiceLocationEnergyImpl final : public IServiceLocationEnergy {
public:
    explicit ServiceLocationEnergyImpl(EnergyForPassLocation energy) : energy_(std::move(energy)) {}

    bool canPlayOnLocation(const std::string& id) const override;
    bool tryPlayOnLocation(const std::string& id) const override;
    int getEnergyForLocation(const std::string& id) const override;

private:
    EnergyForPassLocation energy_;
};
