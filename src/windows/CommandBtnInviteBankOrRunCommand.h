#pragma once

#include <memory>

#include "core/IStrategyBtn.h"

// Buys one energy tool and runs the wrapped command; when the player cannot
// pay, invites them to the bank instead and runs nothing.
class CommandBtnInviteBankOrRunCommand final : public BaseStrategyBtn {
public:
    explicit CommandBtnInviteBankOrRunCommand(std::shared_ptr<IStrategyBtn> command);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::shared_ptr<IStrategyBtn> command_;
};
