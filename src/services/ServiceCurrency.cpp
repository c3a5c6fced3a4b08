/*
 * Looks currencies up by type name or by type with a linear scan; the first match wins, and a miss
 * gives one shared fallback object instead of null.
 */
#include "services/ServiceCurrency.h"

ServiceCurrency::ServiceCurrency(std::vector<std::shared_ptr<DataCurrency>> currencies)
    : currencies_(std::move(currencies)), fallback_(std::make_shared<DataCurrency>("monet_cur_type", "")) {}

std::shared_ptr<DataCurrency> ServiceCurrency::getDataCurrency(const std::string& typeName) const {
    // Entries are dereferenced unchecked, so the list must hold no null.
    for (const auto& currency : currencies_)
        if (currency->getTypeName() == typeName) return currency;
    return fallback_;
}

std::shared_ptr<DataCurrency> ServiceCurrency::getDataCurrency(TypeCurrency type) const {
    for (const auto& currency : currencies_)
        if (currency->getTypeCurrency() == type) return currency;
    return fallback_;
}
