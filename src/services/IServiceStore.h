/*
 * Lists the products on sale and sells tools. The check and the purchase both answer with a
 * BuyCheckResult, so callers can read either outcome the same way.
 */
#pragma once

#include <vector>

#include "services/BuyCheckResult.h"
#include "services/Category.h"
#include "services/ProductStoreData.h"
#include "services/TypeTool.h"

class IServiceStore {
public:
    virtual ~IServiceStore() = default;
    virtual std::vector<ProductStoreData> getAllProducts() const = 0;
    virtual std::vector<ProductStoreData> getAllProductsByCategory(Category category) const = 0;
    virtual BuyCheckResult canBuyTool(TypeTool tool, int count) const = 0;
    virtual BuyCheckResult tryBuyTool(TypeTool tool, int count) const = 0;
};
