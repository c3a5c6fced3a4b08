#pragma once

#include <string>

#include "services/IListenerUserState.h"
#include "windows/IModalController.h"

// Controller of the location store ("STORE_LOCATION"): a request fills the
// offers of a tool ("pointer" the pointer, anything else the timer), and the
// player's crystal counter follows the player data.
class ControllerLocationStore final : public IListenerUserState, public IModalController {
public:
    static constexpr const char* kCrystalText = "container_crystal.monet_txt";

    void onChange(bool animated, TypeUserData kind) override;
    void beforeOpen() override;
    void beforeClose() override {}
    void sendRequest(const std::string& request) override;

    // Writes the player's crystals into the store's counter.
    static void showCrystals();
};
