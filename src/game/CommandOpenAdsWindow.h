#pragma once

#include <memory>

#include "windows/IStrategyBtn.h"

class DataModalWindow;

// Offers a rewarded video in place of every other window: "ok" runs the
// first command (after the yes sound), "cancel" the second.
class CommandOpenAdsWindow final : public IStrategyBtn {
public:
    CommandOpenAdsWindow(std::shared_ptr<IStrategyBtn> ok, std::shared_ptr<IStrategyBtn> cancel);
    using IStrategyBtn::onPressBegan;
    using IStrategyBtn::onPressCancelled;
    using IStrategyBtn::onPressEnded;
    using IStrategyBtn::onPressMoved;
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressEnded() override;
    void onPressCancelled() override {}
    const std::shared_ptr<DataModalWindow>& getData() const { return data_; }

private:
    std::shared_ptr<DataModalWindow> data_;
};
