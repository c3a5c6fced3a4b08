#pragma once

#include "services/TypeCurrency.h"
#include "services/TypeTool.h"

// What a store product costs.
class SoldItem {
public:
    SoldItem(TypeCurrency currency, float priceKoef, TypeTool tool)
        : currency_(currency), priceKoef_(priceKoef), tool_(tool) {}

    TypeCurrency getTypeCurrency() const { return currency_; }
    // The tool's base price from the balance service times the factor.
    int getPrice() const;
    float getPriceKoef() const { return priceKoef_; }
    TypeTool getTypeTool() const { return tool_; }

private:
    TypeCurrency currency_;
    float priceKoef_;
    TypeTool tool_;
};
