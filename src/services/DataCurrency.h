/*
 * Pairs a currency's type name and sprite path with the enum value parsed from that name.
 */
#pragma once

#include <string>

#include "services/HelperTypeCurrency.h"

// A currency as shown to the player.
class DataCurrency {
public:
    DataCurrency(std::string typeName, std::string spritePath)
        : typeName_(std::move(typeName)),
          type_(HelperTypeCurrency::getTypeCurrencyFromStr(typeName_)),
          spritePath_(std::move(spritePath)) {}

    const std::string& getTypeName() const { return typeName_; }
    TypeCurrency getTypeCurrency() const { return type_; }
    const std::string& getSpritePath() const { return spritePath_; }

private:
    // Must stay declared before type_: members initialise in declaration order, and type_ is
    // parsed from this one.
    std::string typeName_;
    TypeCurrency type_;
    std::string spritePath_;
};
