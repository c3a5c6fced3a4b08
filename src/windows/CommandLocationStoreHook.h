#pragma once

#include <memory>

#include "services/TypeTool.h"
#include "core/IStrategyBtn.h"

class IGameController;

// Turns the location store into the end-of-game store: its offers of the
// tool buy, close the store and let the game go on. Once the game
// controller is gone it changes nothing, and the offers already filled stay.
class CommandLocationStoreHook final : public BaseStrategyBtn {
public:
    CommandLocationStoreHook(const std::shared_ptr<IGameController>& controller, TypeTool tool)
        : controller_(controller), tool_(tool) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::weak_ptr<IGameController> controller_;
    TypeTool tool_;
};
