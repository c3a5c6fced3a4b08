#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/GameFacts.h"
#include "services/IListenerUserState.h"
#include "windows/IListenerChangeTabCategory.h"
#include "windows/IModalController.h"

class IStrategyBtn;

// Controller of the store ("STORE_MODAL"). A request chooses the tab the
// store opens on ("tools" the tools, anything else energy) and stays until
// the next request; the tab buttons show a category without changing it.
// The player's coins and crystals follow the player data.
class ControllerModalStore final : public IListenerUserState, public IModalController, public IListenerChangeTabCategory {
public:
    static constexpr const char* kWindow = facts::window::kStore;
    static constexpr const char* kTabSound = "music/effects/sound_change_tab_inventory_or_store.mp3";

    explicit ControllerModalStore(std::map<Category, std::shared_ptr<IStrategyBtn>> tabs);

    void onChange(bool animated, TypeUserData kind) override;
    void beforeOpen() override;
    void beforeClose() override {}
    void sendRequest(const std::string& request) override;
    void onChange(Category category) override;

    const std::string& getRequestedTab() const { return request_; }

private:
    std::map<Category, std::shared_ptr<IStrategyBtn>> tabs_;
    std::string request_ = "tools";
};
