#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "windows/IStrategyBtn.h"

class DataModalWindow;

// Queues the window that offers to use an energy tool. The tool given is not
// used: the offer is always for the energy tool.
class CommandOpenUseTool final : public BaseStrategyBtn {
public:
    explicit CommandOpenUseTool(TypeTool tool);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
    const std::shared_ptr<DataModalWindow>& getData() const { return data_; }

private:
    std::shared_ptr<DataModalWindow> data_;
};
