/*
 * Runs the next command only after tryUseTool returns true; a missing tools service or a refusal
 * ends the press with nothing run.
 */
#include "windows/CommandUseTool.h"

#include "core/ServiceLocator.h"
#include "services/IServiceTools.h"
#include "core/NullStrategyBtn.h"

CommandUseTool::CommandUseTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool)
    : next_(next ? std::move(next) : std::make_shared<NullStrategyBtn>()), tool_(tool) {}

void CommandUseTool::onPressEnded() {
    auto tools = ServiceLocator::Instance()->getServiceTools();
    if (tools && tools->tryUseTool(tool_)) next_->onPressEnded();
}
