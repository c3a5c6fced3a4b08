#pragma once

#include "services/TypeCurrency.h"

// What a new player starts with.
class IServiceStartData {
public:
    virtual ~IServiceStartData() = default;
    virtual int getDefaultEnergy() const = 0;
    // Throws std::out_of_range for a currency the start file does not list.
    virtual int getDefaultCountCurrency(TypeCurrency type) const = 0;
    virtual int getDefaultEnergyForPassedFirstLocation() const = 0;
};
