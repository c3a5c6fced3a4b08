#pragma once

#include "core/IStrategyBtn.h"

// Does nothing: the command wherever a command is optional.
class NullStrategyBtn : public IStrategyBtn {
public:
    using IStrategyBtn::onPressBegan;
    using IStrategyBtn::onPressCancelled;
    using IStrategyBtn::onPressEnded;
    using IStrategyBtn::onPressMoved;
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressEnded() override {}
    void onPressCancelled() override {}
};
