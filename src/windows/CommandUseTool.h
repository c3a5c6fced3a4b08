#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "core/IStrategyBtn.h"

// Uses one tool through the tools service (spends it and applies its
// effect); only when that worked, the next command runs.
class CommandUseTool final : public IStrategyBtn {
public:
    CommandUseTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool);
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
};
