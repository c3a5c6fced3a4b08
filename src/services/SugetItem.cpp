/*
 * Queues an entry's story windows in their listed order, then the diary window behind them;
 * without a window service it does nothing.
 */
#include "services/SugetItem.h"

#include "core/GameFacts.h"
#include "core/IServiceModalWindow.h"

void SugetItem::applySuget(const std::shared_ptr<IServiceModalWindow>& modals) const {
    if (!modals) return;
    for (const auto& item : items_) item.apply(modals);
    modals->sendRequestToModalController(facts::window::kDiary, "last");
    modals->putInQueue(facts::window::kDiary, facts::data::kDiary);
}
