#pragma once

#include "core/IStrategyBtn.h"

// Queues the coin-award window of a won game (the coins are already stored).
class CommandAdditionMonet final : public BaseStrategyBtn {
public:
    explicit CommandAdditionMonet(int amount) : amount_(amount) {}
    void onPressEnded() override;
    int getAmount() const { return amount_; }

private:
    int amount_;
};
