#pragma once

#include "services/TypeCurrency.h"
#include "core/ICbOnOpenWindow.h"

// Pays an award of a won game when its window opens: the amount waited,
// stored, since the pass; the counters count up now.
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
