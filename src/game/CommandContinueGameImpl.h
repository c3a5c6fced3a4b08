/*
 * Pairs a window id with a weakly held controller, so a command left on a window's button neither
 * keeps the game alive nor calls a destroyed one.
 */
#pragma once

#include <memory>
#include <string>

#include "core/IStrategyBtn.h"

class IGameController;

// Closes a window and lets the countdown go on.
class CommandContinueGameImpl final : public BaseStrategyBtn {
public:
    CommandContinueGameImpl(const std::shared_ptr<IGameController>& controller, std::string windowId)
        : windowId_(std::move(windowId)), controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string windowId_;
    std::weak_ptr<IGameController> controller_;
};
