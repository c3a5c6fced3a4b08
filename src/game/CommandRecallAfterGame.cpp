/*
 * Passes the press on to the controller, or does nothing once the controller is gone.
 */
#include "game/CommandRecallAfterGame.h"

#include "core/IGameController.h"

void CommandRecallAfterGame::onPressEnded() {
    if (auto controller = controller_.lock()) controller->makeDecisionAfterGame();
}
