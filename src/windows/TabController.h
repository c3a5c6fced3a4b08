#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "windows/IControllerTab.h"

namespace engine::ui {
class ListView;
}
class PanelInventory;

// The inventory list of one category: at every selection it drops its tiles
// and, when the category is its own, puts a fresh list of the owned tools
// into the inventory's "container".
class TabController final : public IControllerTab {
public:
    TabController(const engine::Size& area, Category category) : area_(area), category_(category) {}
    void onSelect(Category category) override;

    const std::vector<std::shared_ptr<PanelInventory>>& getTiles() const { return tiles_; }

private:
    std::shared_ptr<engine::ui::ListView> createList();

    engine::Size area_;
    std::shared_ptr<engine::ui::ListView> list_;
    std::vector<std::shared_ptr<PanelInventory>> tiles_;
    Category category_;
};

// Both inventory lists, energy first: a selection goes to each.
class AllTabController final : public IControllerTab {
public:
    explicit AllTabController(const engine::Size& area);
    void onSelect(Category category) override;

private:
    std::vector<std::shared_ptr<IControllerTab>> tabs_;
};
