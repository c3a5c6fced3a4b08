#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

class IGameController;

// "Use a watch" at the end of the time: closes the offer and spends a watch
// on the game, which runs again with the watch's seconds.
class CommandUseTime final : public BaseStrategyBtn {
public:
    explicit CommandUseTime(const std::shared_ptr<IGameController>& controller) : controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::weak_ptr<IGameController> controller_;
};
