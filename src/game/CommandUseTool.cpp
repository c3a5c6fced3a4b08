/*
 * Treats a missing tool service like a failed use; next_ may be null.
 */
#include "game/CommandUseTool.h"

#include "app/ServiceLocator.h"
#include "services/IServiceTools.h"

void CommandUseTool::onPressEnded() {
    auto tools = ServiceLocator::Instance()->getServiceTools();
    if (!tools || !tools->tryUseTool(tool_)) return;
    if (next_) next_->onPressEnded();
}
