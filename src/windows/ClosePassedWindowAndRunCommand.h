/*
 * Holds a window id and the command that follows its closing; a null command is accepted and
 * replaced by a NullStrategyBtn.
 */
#pragma once

#include <memory>
#include <string>

#include "core/IStrategyBtn.h"

// Closes a window, then runs a command.
class ClosePassedWindowAndRunCommand final : public BaseStrategyBtn {
public:
    ClosePassedWindowAndRunCommand(std::string windowId, std::shared_ptr<IStrategyBtn> command);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string windowId_;
    std::shared_ptr<IStrategyBtn> command_;
};
