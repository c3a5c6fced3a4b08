/*
 * Serves start values: currency amounts from a map given at construction, and energy values fixed
 * in the code.
 */
#pragma once

#include <map>

#include "services/IServiceStartData.h"

class ServiceStartDataImpl final : public IServiceStartData {
public:
    explicit ServiceStartDataImpl(std::map<TypeCurrency, int> startCurrencies);

    int getDefaultEnergy() const override { return 90; }
    /* at() throws std::out_of_range for a type missing from the map, so the map must hold each
       type asked for. */
    int getDefaultCountCurrency(TypeCurrency type) const override { return startCurrencies_.at(type); }
    int getDefaultEnergyForPassedFirstLocation() const override { return energyForPassedFirstLocation_; }

private:
    std::map<TypeCurrency, int> startCurrencies_;
    int energyForPassedFirstLocation_ = 40;
};
