/*
 * Lets one button carry a list of commands, held by shared pointers and so kept alive as long as
 * this object.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/IStrategyBtn.h"

// Runs several commands, in the order given.
class CommandInvokeAll final : public BaseStrategyBtn {
public:
    explicit CommandInvokeAll(std::vector<std::shared_ptr<IStrategyBtn>> commands);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::vector<std::shared_ptr<IStrategyBtn>> commands_;
};
