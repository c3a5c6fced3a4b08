/*
 * Tries the purchase and, only when it succeeds, closes the location store and then continues the
 * game.
 */
#include "windows/CommandBuyProductEndGame.h"

#include "app/ServiceLocator.h"
#include "game/IGameController.h"
#include "windows/BankInvitation.h"
#include "windows/IServiceModalWindow.h"

CommandBuyProductEndGame::CommandBuyProductEndGame(ProductStoreData product,
                                                   const std::shared_ptr<IGameController>& controller)
    : controller_(controller), product_(std::move(product)) {}

void CommandBuyProductEndGame::onPressEnded() {
    if (!BankInvitation::tryBuyOrInvite(product_)) return;
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(kStoreWindow);
    // The weak pointer does not keep the game alive; locking it holds the controller for the
    // length of this call.
    if (auto controller = controller_.lock()) controller->continueGame();
}
