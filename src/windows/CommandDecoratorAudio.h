#pragma once

#include <memory>
#include <string>

#include "core/IStrategyBtn.h"

// Plays a sound, then runs the wrapped command.
class CommandDecoratorAudio final : public BaseStrategyBtn {
public:
    CommandDecoratorAudio(std::shared_ptr<IStrategyBtn> command, std::string audioPath);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::shared_ptr<IStrategyBtn> command_;
    std::string audioPath_;
};
