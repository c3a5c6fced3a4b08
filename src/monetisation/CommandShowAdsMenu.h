#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

// Asks for a rewarded video; runs its follow-up as soon as one starts.
class CommandShowAdsMenu final : public IStrategyBtn {
public:
    explicit CommandShowAdsMenu(std::shared_ptr<IStrategyBtn> next) : next_(std::move(next)) {}
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressEnded() override;
    void onPressCancelled() override {}

private:
    std::shared_ptr<IStrategyBtn> next_;
};
