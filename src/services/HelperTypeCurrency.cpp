/*
 * Converts currencies to text and back; both directions must use the same crystal text, or
 * crystals would come back as MONET.
 */
#include "services/HelperTypeCurrency.h"

std::string HelperTypeCurrency::getStringFromCurrencyType(TypeCurrency type) {
    return type == TypeCurrency::CRYSTALL ? "crystall_cur_type" : "monet_cur_type";
}

TypeCurrency HelperTypeCurrency::getTypeCurrencyFromStr(const std::string& text) {
    return text == "crystall_cur_type" ? TypeCurrency::CRYSTALL : TypeCurrency::MONET;
}
