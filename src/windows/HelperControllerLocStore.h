#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameFacts.h"
#include "services/ProductStoreData.h"
#include "services/TypeTool.h"

class IGameController;
class IStrategyBtn;

// Fills the location store ("STORE_LOCATION") with the offers of one tool.
//
// The offers are the store's tool products of that tool, in the store's
// order; the first three go to "right_panel", "center_panel" and
// "left_panel" in that order, further ones are not shown, and a panel
// without an offer keeps whatever it showed before. Everything is written
// through the window service, so it is standing content of the window (or
// waits for the next opening) and stays until the next fill.
class HelperControllerLocStore {
public:
    static constexpr const char* kWindow = facts::window::kStoreLocation;
    static constexpr const char* kCoinSound = "music/effects/coin_effect.mp3";

    // The offers of one tool, at most one per panel.
    static std::vector<ProductStoreData> getOffers(TypeTool tool);
    static const std::vector<std::string>& panelNames();

    // Offers whose buy buttons buy and play the purchase animation.
    static void initWithNeedType(TypeTool tool);
    // Offers whose buy buttons buy, close the store and continue the game.
    static void initForEndGame(TypeTool tool, const std::shared_ptr<IGameController>& controller);

    // Coin sound, then the purchase, then (paid) the animation over the
    // panel's picture or (not affordable) the bank invitation.
    static std::shared_ptr<IStrategyBtn> getStrategyForProduct(const ProductStoreData& product,
                                                               const std::string& panel);
};
