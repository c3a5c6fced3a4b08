#pragma once

#include <memory>

#include "core/GameFacts.h"
#include "core/IStrategyBtn.h"

namespace engine {
class Node;
}

class DataModalWindow;
class IGameController;

// What happens when the time of a game is up: the "TIMER" window offers a
// watch when the player owns one, otherwise a purchase of one in the
// location store; "No" leaves for the menu with nothing recorded (the game
// puts the card of a lost round in between). A bank
// opened meanwhile makes the offer again when it closes, and so does a
// purchase in the location store (the game goes on at 0 seconds and the
// next tick decides again). Both window data sets are built once.
class CommandAfterGame final : public BaseStrategyBtn {
public:
    static constexpr const char* kWindow = facts::window::kTimer;

    // `decline` runs on "No" and on either offer's cross; without one they
    // leave for the menu.
    CommandAfterGame(engine::Node* sceneRoot, const std::shared_ptr<IGameController>& controller,
                     std::shared_ptr<IStrategyBtn> decline = nullptr);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    const std::shared_ptr<DataModalWindow>& getUseWatchData() const { return useWatch_; }
    const std::shared_ptr<DataModalWindow>& getBuyTimeData() const { return buyTime_; }

private:
    std::weak_ptr<IGameController> controller_;
    std::shared_ptr<DataModalWindow> useWatch_;
    std::shared_ptr<DataModalWindow> buyTime_;
};
