#pragma once

#include <string>

#include "core/NullStrategyBtn.h"

// A pack button of the bank: shrinks while held, and on release starts the
// in-app purchase of its product. The purchase listener credits the pack
// and opens the award windows when the store reports success, not this.
class BuyBtnBank final : public NullStrategyBtn {
public:
    explicit BuyBtnBank(std::string productId) : productId_(std::move(productId)) {}
    using NullStrategyBtn::onPressBegan;
    using NullStrategyBtn::onPressCancelled;
    using NullStrategyBtn::onPressEnded;
    void onPressBegan(engine::Node* button) override;
    // The button is back at full size before the purchase starts.
    void onPressEnded(engine::Node* button) override;
    void onPressEnded() override;
    void onPressCancelled(engine::Node* button) override;

    const std::string& getProductId() const { return productId_; }

private:
    std::string productId_;
};
