#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

class IGameController;

// Makes the end-of-time offer again (after the bank opened from it closes).
class CommandRecallAfterGame final : public BaseStrategyBtn {
public:
    explicit CommandRecallAfterGame(const std::shared_ptr<IGameController>& controller)
        : controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::weak_ptr<IGameController> controller_;
};
