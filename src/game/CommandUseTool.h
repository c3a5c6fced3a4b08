#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "windows/IStrategyBtn.h"

// Spends one tool; only when that worked, runs the next command (closing the
// window that offered it, typically).
class CommandUseTool final : public BaseStrategyBtn {
public:
    CommandUseTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool) : next_(std::move(next)), tool_(tool) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::shared_ptr<IStrategyBtn> next_;
    TypeTool tool_;
};
