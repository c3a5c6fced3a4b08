/*
 * Answers balance questions from a map of named float variables that is filled once and then only
 * read. Named getters go through get(), which throws for a missing name, and the derived prices
 * multiply such a value by the caller's factor. Results that must be whole numbers pass through
 * truncated(), so fractions are dropped, not rounded.
 */
#include "services/BalanceServiceImpl.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Truncates toward zero like a cast, but a product beyond the int range
// (a large factor times a large price) stops at the nearest limit instead
// of being undefined.
int truncated(float value) {
    constexpr float kBelowMin = -2147483648.0f;  // exactly -2^31
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= kBelowMin) return std::numeric_limits<int>::min();
    // The bound is 2^31 because a float cannot hold 2147483647 exactly; 3000000000.0 therefore
    // returns 2147483647, while 2.9 passes on and becomes 2.
    if (value >= -kBelowMin) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

BalanceServiceImpl::BalanceServiceImpl(std::map<std::string, float> variables) : variables_(std::move(variables)) {}

float BalanceServiceImpl::get(const std::string& name) const {
    auto it = variables_.find(name);
    // A missing variable fails loudly instead of acting as a price of zero.
    if (it == variables_.end()) throw std::out_of_range("balance variable \"" + name + "\" is not configured");
    return it->second;
}

float BalanceServiceImpl::getVarEnergy() const { return get("energy"); }
float BalanceServiceImpl::getVarPriceOneCupOfCoffee() const { return get("price_one_cup_of_coffee"); }
float BalanceServiceImpl::getVarPriceOnePointer() const { return get("price_one_pointer"); }
float BalanceServiceImpl::getVarPriceOneTimer() const { return get("price_one_timer"); }
float BalanceServiceImpl::getVarMonetAdsForView() const { return get("monet_ads_for_view"); }
float BalanceServiceImpl::getVarCrystallForMinimumBuy() const { return get("crystall_for_minimum_buy"); }
int BalanceServiceImpl::getVarIncreaseEnergy() const { return truncated(get("increase_energy")); }
float BalanceServiceImpl::getVarPriceMonet() const { return get("price_monet"); }
float BalanceServiceImpl::getVarPriceCrystall() const { return get("price_crystall"); }

// The derived values are single-precision products truncated toward zero.
int BalanceServiceImpl::getPriceSoldItem(float factor, TypeTool tool) const {
    switch (tool) {
        // With a pointer price of 25 and a factor of 0.5 the product is 12.5 and the result 12.
        case TypeTool::POINTER: return truncated(getVarPriceOnePointer() * factor);
        case TypeTool::TIMER: return truncated(getVarPriceOneTimer() * factor);
        case TypeTool::ENERGETIC: return truncated(getVarPriceOneCupOfCoffee() * factor);
        // A tool without a configured price yields 0 and reads no variable.
        default: return 0;
    }
}

int BalanceServiceImpl::getNeedEnergyForLocation(float factor) const {
    return truncated(factor * getVarEnergy());
}

int BalanceServiceImpl::getAwardMonetForPassedLocation(float factor) const {
    return truncated(factor * getVarMonetAdsForView());
}

// The factor is itself the price here: 150.7 gives 150, and no variable is read, so nothing can
// throw.
int BalanceServiceImpl::getDemandMonetForOpenLocation(float factor) const { return truncated(factor); }
