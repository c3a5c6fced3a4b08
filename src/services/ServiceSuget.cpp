#include "services/ServiceSuget.h"

#include <algorithm>

#include "core/ServiceLocator.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/HolderSugetItem.h"
#include "services/IServiceDemandOpenSuget.h"
#include "services/StoredChange.h"
#include "engine/core/Log.h"

void IServiceSuget::onOpen(const std::shared_ptr<SugetItem>& entry) {
    entry->applySuget(ServiceLocator::Instance()->getServiceModalsWindow());
}

void ServiceSuget::recalculateStatusItems() {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    auto& store = engine::Settings::get();
    for (const auto& entry : items_) {
        // The open flag, the page counter and the entry's page are one
        // change: torn, an entry could be open without a page, or two
        // entries could share one.
        StoredChange change;
        if (!demands->canOpen(entry->getId())) continue;
        // Pages are numbered in the order entries open, from a counter that only grows.
        const int page = store.getIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), 0) + 1;
        // A write the store refuses dooms the change (the store logs why):
        // the entry is then not announced and opens whole another time.
        static_cast<void>(store.setIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), page));
        static_cast<void>(store.setIntegerForKey(Constants::getPrefixNumberPageInDiary() + entry->getId(), page));
        if (!change.commit()) {
            ENGINE_LOG_ERROR("diary entry '%s' could not be opened: the change was not stored",
                             engine::Log::printable(entry->getId()).c_str());
            continue;
        }
        onOpen(entry);
    }
}

std::vector<std::shared_ptr<SugetItem>> ServiceSuget::getItemsToAnnounce() {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    std::vector<std::shared_ptr<SugetItem>> out;
    for (const auto& entry : items_)
        if (demands && demands->isDue(entry->getId())) out.push_back(entry);
    return out;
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
