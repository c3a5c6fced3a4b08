/*
 * Finds a currency's display data either by its type name or by its enum value.
 */
#pragma once

#include <memory>
#include <string>

#include "services/DataCurrency.h"

class IServiceCurrency {
public:
    virtual ~IServiceCurrency() = default;
    virtual std::shared_ptr<DataCurrency> getDataCurrency(const std::string& typeName) const = 0;
    virtual std::shared_ptr<DataCurrency> getDataCurrency(TypeCurrency type) const = 0;
};
