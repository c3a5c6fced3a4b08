/*
 * Declares the balance service over a map of named numbers. Getters look their variable up at the
 * time of the call, so a missing one shows up on first use and not at construction.
 */
#pragma once

#include <map>
#include <string>

#include "services/IBalanceService.h"

class BalanceServiceImpl final : public IBalanceService {
public:
    explicit BalanceServiceImpl(std::map<std::string, float> variables);

    // A variable the file lacks throws std::out_of_range naming it.
    float getVarEnergy() const override;
    float getVarPriceOneCupOfCoffee() const override;
    float getVarPriceOnePointer() const override;
    float getVarPriceOneTimer() const override;
    float getVarMonetAdsForView() const override;
    float getVarCrystallForMinimumBuy() const override;
    // Truncated to an int, unlike the other plain variables: a configured 7.8 is returned as 7.
    int getVarIncreaseEnergy() const override;
    float getVarPriceMonet() const override;
    float getVarPriceCrystall() const override;
    int getPriceSoldItem(float factor, TypeTool tool) const override;
    int getNeedEnergyForLocation(float factor) const override;
    int getAwardMonetForPassedLocation(float factor) const override;
    int getDemandMonetForOpenLocation(float factor) const override;

private:
    // The lookup is exact and case-sensitive, and the exception carries the requested name.
    float get(const std::string& name) const;
    std::map<std::string, float> variables_;
};
