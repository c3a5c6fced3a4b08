/*
 * Keeps the currencies handed over at construction and serves lookups by name or type from them;
 * no method changes the list later.
 */
#pragma once

#include <vector>

#include "services/IServiceCurrency.h"

class ServiceCurrency final : public IServiceCurrency {
public:
    explicit ServiceCurrency(std::vector<std::shared_ptr<DataCurrency>> currencies);

    // Unknown names and types give the coin fallback (empty picture).
    std::shared_ptr<DataCurrency> getDataCurrency(const std::string& typeName) const override;
    std::shared_ptr<DataCurrency> getDataCurrency(TypeCurrency type) const override;

private:
    std::vector<std::shared_ptr<DataCurrency>> currencies_;
    // Built once with the service and shared by all misses.
    std::shared_ptr<DataCurrency> fallback_;
};
