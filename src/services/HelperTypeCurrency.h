#pragma once

#include <string>

#include "services/TypeCurrency.h"

class HelperTypeCurrency {
public:
    // CRYSTALL gives "crystall_cur_type", every other value "monet_cur_type".
    static std::string getStringFromCurrencyType(TypeCurrency type);
    // "crystall_cur_type" gives CRYSTALL, any other text MONET.
    static TypeCurrency getTypeCurrencyFromStr(const std::string& text);
};
