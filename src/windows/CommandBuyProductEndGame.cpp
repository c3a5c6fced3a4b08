/*
 * Buys the product first; closing the store and continuing the game both depend on that purchase.
 */
#include "windows/CommandBuyProductEndGame.h"

#include "core/ServiceLocator.h"
#include "core/IGameController.h"
#include "windows/BankInvitation.h"
#include "core/IServiceModalWindow.h"

CommandBuyProductEndGame::CommandBuyProductEndGame(ProductStoreData product,
                                                   const std::shared_ptr<IGameController>& controller)
    : controller_(controller), product_(std::move(product)) {}

void CommandBuyProductEndGame::onPressEnded() {
    if (!BankInvitation::tryBuyOrInvite(product_)) return;
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->close(kStoreWindow);
    // Held weakly, so this button does not keep a finished game alive. With the controller gone,
    // the purchase and the closing still stand.
    if (auto controller = controller_.lock()) controller->continueGame();
}
