// A game started straight in a location (the host's start-location option)
// has its windows wired although no menu was built before it.
#include <gtest/gtest.h>

#include "GameSceneSupport.h"
#include "core/ServiceLocator.h"
#include "game/InterfaceLocationPart.h"
#include "services/IUserService.h"
#include "windows/CacheModalWindows.h"
#include "core/IServiceModalWindow.h"
#include "windows/ModalLayer.h"

namespace {

// The single test starts a game directly in the harbour, empties the player's stock of pointers
// while giving plenty of both currencies, then taps the pointer button and the sale button of the
// store window that opens. Everything goes through taps on the real nodes, so a window that was
// not wired up would stop the purchase.
class StartInLocation : public game_test::PackGameTest {};

TEST_F(StartInLocation, ThePointersLocationStoreSellsPointers) {
    startGame("harbour");
    auto user = ServiceLocator::Instance()->getUserService();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    // Adding the negated count brings the stock to zero whatever it was, for example 3 + (-3) = 0,
    // so the final check can only be met by the purchase.
    user->addCountTooolByType(TypeTool::POINTER, -user->getCountTooolByType(TypeTool::POINTER));
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL, 1000, false);
    user->addCountCurrencyByType(TypeCurrency::MONET, 10000, false);

    engine::Node* pointer = game()->getInterface()->getLayerCtrl()->getChildByName("pointer");
    tap(worldOf(*pointer));
    advance(0.5f);
    ASSERT_TRUE(modals->isOpened("STORE_LOCATION"));
    auto store = CacheModalWindows::getInstance()->getWindow("STORE_LOCATION");
    engine::Node* buy = store->tryGetNodeFromName("right_panel.sale_btn");
    ASSERT_NE(buy, nullptr);
    tap(worldOf(*buy));
    advance(1.5f);
    EXPECT_GE(user->getCountTooolByType(TypeTool::POINTER), 1);
}

}  // namespace
