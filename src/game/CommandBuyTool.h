#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "core/IStrategyBtn.h"

// Buys `count` of a tool; only when the purchase went through, runs the next
// command. A refused purchase leaves every window as it is.
class CommandBuyTool final : public BaseStrategyBtn {
public:
    CommandBuyTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool, int count)
        : next_(std::move(next)), tool_(tool), count_(count) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::shared_ptr<IStrategyBtn> next_;
    TypeTool tool_;
    int count_;
};
