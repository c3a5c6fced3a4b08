#pragma once

#include <memory>

#include "services/ProductStoreData.h"
#include "core/IStrategyBtn.h"

// Buys one store product with coins or crystals through the store service.
// Paid: the follow-up command runs. Not affordable: the bank invitation
// opens over whatever is open, and nothing is spent.
class CommandBuyProduct final : public BaseStrategyBtn {
public:
    explicit CommandBuyProduct(ProductStoreData product, std::shared_ptr<IStrategyBtn> next = nullptr);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    const ProductStoreData& getProduct() const { return product_; }

private:
    ProductStoreData product_;
    std::shared_ptr<IStrategyBtn> next_;
};
