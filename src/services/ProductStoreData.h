#pragma once

#include <memory>

#include "services/DataCurrency.h"
#include "services/ProductDescription.h"

// One product as the store window shows it.
struct ProductStoreData {
    int price = 0;
    std::shared_ptr<DataCurrency> currency;
    int count = 0;
    std::shared_ptr<ProductDescription> description;
};
