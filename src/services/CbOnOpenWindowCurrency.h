#pragma once

#include "services/TypeCurrency.h"
#include "windows/ICbOnOpenWindow.h"

// Credits an award at the moment its window actually opens.
class CbOnOpenWindowCurrency final : public ICbOnOpenWindow {
public:
    CbOnOpenWindowCurrency(TypeCurrency type, int amount) : type_(type), amount_(amount) {}
    void onOpen() override;
    TypeCurrency getType() const { return type_; }
    int getAmount() const { return amount_; }

private:
    TypeCurrency type_;
    int amount_;
};
