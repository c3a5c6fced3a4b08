#pragma once

#include <memory>

#include "core/GameFacts.h"
#include "services/ProductStoreData.h"
#include "core/IStrategyBtn.h"

class IGameController;

// Buys a tool from the location store offered when the time of a game is
// up: paid, the store closes and the game goes on (while its controller
// still exists); not affordable, the bank invitation opens over the store,
// which stays open.
class CommandBuyProductEndGame final : public BaseStrategyBtn {
public:
    static constexpr const char* kStoreWindow = facts::window::kStoreLocation;

    CommandBuyProductEndGame(ProductStoreData product, const std::shared_ptr<IGameController>& controller);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    const ProductStoreData& getProduct() const { return product_; }

private:
    std::weak_ptr<IGameController> controller_;
    ProductStoreData product_;
};
