/*
 * Forwards one press to a list of commands in turn, skipping null entries.
 */
#include "windows/CommandInvokeAll.h"

CommandInvokeAll::CommandInvokeAll(std::vector<std::shared_ptr<IStrategyBtn>> commands)
    : commands_(std::move(commands)) {}

void CommandInvokeAll::onPressEnded() {
    for (const auto& command : commands_)
        if (command) command->onPressEnded();
}
