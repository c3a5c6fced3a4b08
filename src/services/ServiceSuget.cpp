#include "services/ServiceSuget.h"

#include <algorithm>

#include "app/ServiceLocator.h"
#include "engine/storage/SettingsStore.h"
#include "services/Constants.h"
#include "services/HolderSugetItem.h"
#include "services/IServiceDemandOpenSuget.h"

void IServiceSuget::onOpen(const std::shared_ptr<SugetItem>& entry) {
    entry->applySuget(ServiceLocator::Instance()->getServiceModalsWindow());
}

void ServiceSuget::recalculateStatusItems() {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    auto& store = engine::Settings::get();
    for (const auto& entry : items_) {
        if (!demands->canOpen(entry->getId())) continue;
        // Pages are numbered in the order entries open, from a counter that only grows.
        const int page = store.getIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), 0) + 1;
        // An entry whose page cannot be stored (the store logs why) is not
        // announced: it would open again, on another page, next time.
        if (!store.setIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), page) ||
            !store.setIntegerForKey(Constants::getPrefixNumberPageInDiary() + entry->getId(), page))
            continue;
        onOpen(entry);
    }
}

std::vector<std::shared_ptr<SugetItem>> ServiceSuget::getAllOpenSugetItemsInAscOrder() {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    auto& store = engine::Settings::get();
    std::vector<HolderSugetItem> holders;
    for (const auto& entry : items_) {
        if (!demands->isOpen(entry->getId())) continue;
        holders.push_back({store.getIntegerForKey(Constants::getPrefixNumberPageInDiary() + entry->getId(), 0), entry});
    }
    std::stable_sort(holders.begin(), holders.end(),
                     [](const HolderSugetItem& a, const HolderSugetItem& b) { return a.page < b.page; });
    std::vector<std::shared_ptr<SugetItem>> result;
    result.reserve(holders.size());
    for (auto& holder : holders) result.push_back(std::move(holder.item));
    return result;
}
