/*
 * Rebuilds the inventory list when a tab is chosen. AllTabController passes the category to both
 * tabs. The matching one makes a panel per tool row and swaps its new list into the window; the
 * other only drops its tiles.
 */
#include "windows/TabController.h"

#include "core/ServiceLocator.h"
#include "engine/ui/ScrollView.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "core/IServiceModalWindow.h"
#include "windows/PanelInventory.h"
#include "windows/TileList.h"

std::shared_ptr<engine::ui::ListView> TabController::createList() {
    auto* locator = ServiceLocator::Instance();
    const engine::Size tile = TileList::measure(TileList::kTilePicture);
    auto list = TileList::create(area_, tile);
    list->setAnchorPoint({0.f, 0.f});
    auto user = locator->getUserService();
    if (auto tools = locator->getServiceTools()) {
        for (const auto& row : tools->getAllToolsByCategory(category_)) {
            auto panel = std::make_shared<PanelInventory>(row.description, row.count);
            // Must come before the move below, which leaves panel empty.
            if (user) user->addListener(panel);
            tiles_.push_back(std::move(panel));
        }
    }
    for (const auto& panel : tiles_) panel->init(list, tile);
    return list;
}

void TabController::onSelect(Category category) {
    // Cleared before the category test, so the tab being left drops its tiles too, and createList,
    // which only appends, starts from none.
    tiles_.clear();
    if (category != category_) return;
    list_ = createList();
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->replaceAllChildWithNewNode(PanelInventory::kWindow, "container", list_);
}

AllTabController::AllTabController(const engine::Size& area)
    : tabs_{std::make_shared<TabController>(area, Category::ENERGY), std::make_shared<TabController>(area, Category::TOOLS)} {}

void AllTabController::onSelect(Category category) {
    for (const auto& tab : tabs_) tab->onSelect(category);
}
