/*
 * Treats a missing store like a refused purchase, so next_ runs only after a successful one and
 * may be null.
 */
#include "game/CommandBuyTool.h"

#include "core/ServiceLocator.h"
#include "services/BuyCheckResult.h"
#include "services/IServiceStore.h"

void CommandBuyTool::onPressEnded() {
    auto store = ServiceLocator::Instance()->getServiceStore();
    if (!store || !store->tryBuyTool(tool_, count_).ok) return;
    if (next_) next_->onPressEnded();
}
