#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "core/IStrategyBtn.h"

class DataModalWindow;

// Queues the offer to use a cup of coffee (the energy tool) in the "TIMER"
// window. Whatever tool it is built with, the offer is the coffee's: it is
// the only tool used from outside a game.
class CommandOpenUseTool final : public BaseStrategyBtn {
public:
    explicit CommandOpenUseTool(TypeTool ignored = TypeTool::ENERGETIC);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
    const std::shared_ptr<DataModalWindow>& getData() const { return data_; }

private:
    std::shared_ptr<DataModalWindow> data_;
};
