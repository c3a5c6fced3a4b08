#pragma once

#include "core/IStrategyBtn.h"

// Leaves the game for the menu with nothing recorded (an interstitial first,
// when one is due).
class CommandExitDirectMenu final : public BaseStrategyBtn {
public:
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
};
