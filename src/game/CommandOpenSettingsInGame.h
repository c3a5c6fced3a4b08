#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

class IGameController;

// "Settings" in a game's exit question: the question closes and the
// settings window opens, its close button letting the game go on (the
// clock stays stopped meanwhile, as the question left it).
class CommandOpenSettingsInGame final : public BaseStrategyBtn {
public:
    explicit CommandOpenSettingsInGame(const std::shared_ptr<IGameController>& controller) : controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::weak_ptr<IGameController> controller_;
};
