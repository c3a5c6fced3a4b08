#pragma once

#include <memory>
#include <string>

#include "core/IStrategyBtn.h"

class IPlayerAnimationInModal;

// Plays an animation on a node of a window, when that window is open.
class CommandPlayAnimation final : public BaseStrategyBtn {
public:
    CommandPlayAnimation(std::string windowId, std::shared_ptr<IPlayerAnimationInModal> player)
        : windowId_(std::move(windowId)), player_(std::move(player)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string windowId_;
    std::shared_ptr<IPlayerAnimationInModal> player_;
};
