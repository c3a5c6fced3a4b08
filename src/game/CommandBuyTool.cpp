#include "game/CommandBuyTool.h"

#include "app/ServiceLocator.h"
#include "services/IServiceStore.h"
#include "windows/NullStrategyBtn.h"

CommandBuyTool::CommandBuyTool(std::shared_ptr<IStrategyBtn> next, TypeTool tool, int count)
    : next_(next ? std::move(next) : std::make_shared<NullStrategyBtn>()), tool_(tool), count_(count) {}

void CommandBuyTool::onPressEnded() {
    auto store = ServiceLocator::Instance()->getServiceStore();
    if (store && store->tryBuyTool(tool_, count_).ok) next_->onPressEnded();
}
