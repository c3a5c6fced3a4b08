#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "windows/IListenerChangeTabCategory.h"
#include "windows/IModalController.h"
#include "core/IStrategyBtn.h"

class IControllerTab;

// One tab of the inventory ("INVENTORY_MODAL"): selects its tab button and
// has the tab controller show the category's owned tools.
class ControllerInventoryModalTools final : public BaseStrategyBtn {
public:
    ControllerInventoryModalTools(std::shared_ptr<IControllerTab> tabs, std::shared_ptr<IStrategyBtn> reset,
                                  std::string tabButton, std::string onTexture, Category category);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::shared_ptr<IControllerTab> tabs_;
    std::shared_ptr<IStrategyBtn> reset_;
    std::string tabButton_;
    std::string onTexture_;
    Category category_;
};

// Controller of the inventory. A request chooses the tab it opens on
// ("energy" the energy tools, anything else the tools); the tab buttons
// show a category without changing the request.
class ControllerInventoryModal final : public IModalController, public IListenerChangeTabCategory {
public:
    static constexpr const char* kTabSound = "music/effects/sound_change_tab_inventory_or_store.mp3";

    explicit ControllerInventoryModal(std::map<Category, std::shared_ptr<IStrategyBtn>> tabs)
        : tabs_(std::move(tabs)) {}
    void beforeOpen() override { sendRequest(request_); }
    void beforeClose() override {}
    void sendRequest(const std::string& request) override;
    void onChange(Category category) override;

private:
    std::map<Category, std::shared_ptr<IStrategyBtn>> tabs_;
    std::string request_ = "tools";
};
