#pragma once

#include "core/IStrategyBtn.h"

// Gives up the game: an interstitial when one is due, then the menu. Nothing
// of the game is recorded.
class CommandGoMenu final : public BaseStrategyBtn {
public:
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
};
