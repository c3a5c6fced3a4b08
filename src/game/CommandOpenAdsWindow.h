#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

class DataModalWindow;

// Offers a rewarded video in the "TIMER" window: "ok" runs the ok command
// (with the yes sound), "cancel" the cancel command. Opening it closes
// whatever window is open.
class CommandOpenAdsWindow final : public BaseStrategyBtn {
public:
    CommandOpenAdsWindow(std::shared_ptr<IStrategyBtn> ok, std::shared_ptr<IStrategyBtn> cancel);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
    const std::shared_ptr<DataModalWindow>& getData() const { return data_; }

private:
    std::shared_ptr<DataModalWindow> data_;
};
