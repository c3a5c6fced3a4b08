#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "windows/IStrategyBtn.h"

// Buys tools through the store; runs the next command only after a purchase.
class CommandBuyTool final : public IStrategyBtn {
public:
    CommandBuyTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool, int count);
    using IStrategyBtn::onPressBegan;
    using IStrategyBtn::onPressCancelled;
    using IStrategyBtn::onPressEnded;
    using IStrategyBtn::onPressMoved;
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressEnded() override;
    void onPressCancelled() override {}

private:
    std::shared_ptr<IStrategyBtn> next_;
    TypeTool tool_;
    int count_;
};
