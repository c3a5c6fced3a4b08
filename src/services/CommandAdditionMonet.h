#pragma once

#include "windows/IStrategyBtn.h"

// Queues the coin-award window; the coins are credited when it opens.
class CommandAdditionMonet final : public BaseStrategyBtn {
public:
    explicit CommandAdditionMonet(int amount) : amount_(amount) {}
    void onPressEnded() override;
    int getAmount() const { return amount_; }

private:
    int amount_;
};
