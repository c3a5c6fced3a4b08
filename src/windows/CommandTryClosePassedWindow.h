/*
 * Reacts to the release alone, with press, move and cancel left empty. The using lines keep the
 * base class's other overloads of these names callable, which the overrides would otherwise hide.
 */
#pragma once

#include <string>

#include "core/IStrategyBtn.h"

// Closes a window; safe on any id, open or not.
class CommandTryClosePassedWindow final : public IStrategyBtn {
public:
    explicit CommandTryClosePassedWindow(std::string windowId) : windowId_(std::move(windowId)) {}
    using IStrategyBtn::onPressBegan;
    using IStrategyBtn::onPressCancelled;
    using IStrategyBtn::onPressEnded;
    using IStrategyBtn::onPressMoved;
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressEnded() override;
    void onPressCancelled() override {}
    const std::string& getWindowId() const { return windowId_; }

private:
    std::string windowId_;
};
