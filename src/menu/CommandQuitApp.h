#pragma once

#include "core/IStrategyBtn.h"

// "Yes" to leaving the game from the menu: the host closes the app.
class CommandQuitApp final : public BaseStrategyBtn {
public:
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
};
