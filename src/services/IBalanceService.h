/*
 * Exposes the tuning variables as plain getters, next to conversions that turn a float factor into
 * a whole price, energy cost or coin amount.
 */
#pragma once

#include "services/TypeTool.h"

// The economy's tuning variables and the conversions scaled by them.
class IBalanceService {
public:
    virtual ~IBalanceService() = default;
    virtual float getVarEnergy() const = 0;
    virtual float getVarPriceOneCupOfCoffee() const = 0;
    virtual float getVarPriceOnePointer() const = 0;
    virtual float getVarPriceOneTimer() const = 0;
    virtual float getVarMonetAdsForView() const = 0;
    virtual float getVarCrystallForMinimumBuy() const = 0;
    virtual int getVarIncreaseEnergy() const = 0;
    virtual float getVarPriceMonet() const = 0;
    virtual float getVarPriceCrystall() const = 0;
    // The conversions take a factor, not a finished amount; this one also takes the tool, so an
    // implementation can price by tool.
    virtual int getPriceSoldItem(float factor, TypeTool tool) const = 0;
    virtual int getNeedEnergyForLocation(float factor) const = 0;
    virtual int getAwardMonetForPassedLocation(float factor) const = 0;
    virtual int getDemandMonetForOpenLocation(float factor) const = 0;
};
