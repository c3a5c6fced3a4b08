/*
 * Takes over the start amounts per currency that the getters read.
 */
#include "services/ServiceStartDataImpl.h"

ServiceStartDataImpl::ServiceStartDataImpl(std::map<TypeCurrency, int> startCurrencies)
    : startCurrencies_(std::move(startCurrencies)) {}
