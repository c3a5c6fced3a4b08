/*
 * Keeps the diary entries, opens those whose demands are met, lists the open ones by page and
 * tells which are due; their open flags and pages live in the settings.
 */
#pragma once

#include <memory>
#include <vector>

#include "services/IServiceSuget.h"
#include "services/SugetItem.h"

class ServiceSuget final : public IServiceSuget {
public:
    explicit ServiceSuget(std::vector<std::shared_ptr<SugetItem>> items) : items_(std::move(items)) {}

    void recalculateStatusItems() override;
    std::vector<std::shared_ptr<SugetItem>> getAllOpenSugetItemsInAscOrder() override;
    /* Only asks what is due; recalculateStatusItems is what opens entries. */
    std::vector<std::shared_ptr<SugetItem>> getItemsToAnnounce() override;

    const std::vector<std::shared_ptr<SugetItem>>& getItems() const { return items_; }

private:
    std::vector<std::shared_ptr<SugetItem>> items_;
};
