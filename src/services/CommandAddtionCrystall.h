#pragma once

#include "services/TypeCurrency.h"
#include "core/IStrategyBtn.h"

// Queues the crystal-award window of a won game (the crystals are already stored).
class CommandAddtionCrystall final : public BaseStrategyBtn {
public:
    explicit CommandAddtionCrystall(int amount) : amount_(amount) {}
    void onPressEnded() override;
    int getAmount() const { return amount_; }

private:
    int amount_;
    int typeCurrency_ = static_cast<int>(TypeCurrency::CRYSTALL);
};
