#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

class GameController;

// Declining more time at the end of a round: the round is lost and its card
// shows (see LossCard).
class CommandShowLossCard final : public BaseStrategyBtn {
public:
    explicit CommandShowLossCard(const std::shared_ptr<GameController>& controller) : controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::weak_ptr<GameController> controller_;
};
