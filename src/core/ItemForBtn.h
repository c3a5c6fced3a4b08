#pragma once

#include <memory>
#include <string>

#include "core/NullStrategyBtn.h"

// What one button of a window does: its command and its title's text key.
struct ItemForBtn {
    ItemForBtn() : command(std::make_shared<NullStrategyBtn>()) {}
    ItemForBtn(std::shared_ptr<IStrategyBtn> cmd, std::string titleKey)
        : command(cmd ? std::move(cmd) : std::make_shared<NullStrategyBtn>()), text(std::move(titleKey)) {}

    std::shared_ptr<IStrategyBtn> command;
    std::string text;
};
