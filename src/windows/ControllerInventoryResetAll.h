#pragma once

#include <string>

#include "core/IStrategyBtn.h"

// Puts both category tab buttons of a window ("tools_btn", "energy_btn")
// back to their off pictures, under the selected one.
class ControllerInventoryResetAll final : public BaseStrategyBtn {
public:
    explicit ControllerInventoryResetAll(std::string windowId) : windowId_(std::move(windowId)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string windowId_;
};
