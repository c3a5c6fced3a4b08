#pragma once

#include <memory>
#include <string>

#include "core/GameFacts.h"
#include "core/IStrategyBtn.h"

// Opens the location store for the tool named by the request ("pointer" or
// "timer"): the bank is turned to its crystal tab (the location store sells
// for crystals), the store is refilled, the command runs (an end-of-game
// hook replaces the buy commands there), and the store opens unless another
// window is open.
class CommandOpenLocationStore final : public BaseStrategyBtn {
public:
    static constexpr const char* kData = facts::data::kStoreLocation;

    explicit CommandOpenLocationStore(std::string request, std::shared_ptr<IStrategyBtn> command = nullptr);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string request_;
    std::shared_ptr<IStrategyBtn> command_;
};
