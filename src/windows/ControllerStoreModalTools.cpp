/*
 * Fills one tab of the store with tiles for its category's products. Each press runs the reset,
 * builds a new list with one PanelStore per product, then lights the tab button and puts the list
 * into the window. Without the window service the list is still built but not shown.
 */
#include "windows/ControllerStoreModalTools.h"

#include "core/ServiceLocator.h"
#include "engine/ui/ScrollView.h"
#include "services/IServiceStore.h"
#include "core/IServiceModalWindow.h"
#include "core/NullStrategyBtn.h"
#include "windows/PanelStore.h"
#include "windows/TileList.h"

ControllerStoreModalTools::ControllerStoreModalTools(const engine::Size& area, std::shared_ptr<IStrategyBtn> reset,
                                                     std::string tabButton, std::string onTexture, Category category)
    : area_(area),
      reset_(reset ? std::move(reset) : std::make_shared<NullStrategyBtn>()),
      tabButton_(std::move(tabButton)),
      onTexture_(std::move(onTexture)),
      category_(category) {}

std::shared_ptr<engine::ui::ListView> ControllerStoreModalTools::createList() {
    const engine::Size tile = TileList::measure(TileList::kTilePicture);
    auto list = TileList::create(area_, tile);
    // Without the store service the list gets no tiles.
    if (auto store = ServiceLocator::Instance()->getServiceStore())
        for (auto& product : store->getAllProductsByCategory(category_))
            tiles_.push_back(std::make_shared<PanelStore>(std::move(product)));
    for (const auto& panel : tiles_) panel->init(*list, tile);
    return list;
}

void ControllerStoreModalTools::onPressEnded() {
    reset_->onPressEnded();
    // createList() appends to tiles_, so without this a second press would add the earlier tiles
    // again.
    tiles_.clear();
    list_ = createList();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->loadTexturesToBtn(kWindow, tabButton_, onTexture_, onTexture_);
    modals->setLocalZOrder(kWindow, tabButton_, 1);
    modals->replaceAllChildWithNewNode(kWindow, "container", list_);
}
