#pragma once

#include <memory>
#include <vector>

class SugetItem;

// The diary entries: opening the eligible ones, listing the open ones.
class IServiceSuget {
public:
    virtual ~IServiceSuget() = default;
    virtual void recalculateStatusItems() = 0;
    virtual std::vector<std::shared_ptr<SugetItem>> getAllOpenSugetItemsInAscOrder() = 0;
    // The entries recalculateStatusItems would open and announce now, opening
    // none of them (none unless the diary says).
    virtual std::vector<std::shared_ptr<SugetItem>> getItemsToAnnounce() { return {}; }

    void onOpen(const std::shared_ptr<SugetItem>& entry);
};
