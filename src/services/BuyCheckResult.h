#pragma once

#include <memory>

#include "services/DataCurrency.h"

// Answer of a purchase check. On failure: how much of which currency is
// missing (shortfall 0 and no currency when the product is not on sale).
struct BuyCheckResult {
    int shortfall = 0;
    bool ok = false;
    std::shared_ptr<DataCurrency> currency;
};
